#include "http_client.h"

HttpSettings LoadHttpSettings()
{
    // Read from the settings file once the data store's settings routines are in.
    return HttpSettings();
}
