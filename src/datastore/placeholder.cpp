// placeholder until the data store lands
