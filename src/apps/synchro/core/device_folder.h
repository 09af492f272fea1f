#pragma once
// The device over a folder of this computer: a mounted handheld or phone, or any folder kept in
// step with one. The handheld's program folder is looked for below the chosen folder
// ("Program Files/Veltaro/Kasomir", letter case ignored); when it is not there, the chosen folder
// itself is taken as the program folder (a synced folder holds the program's files directly).

#include "device.h"

namespace synchro {

class DeviceFolder : public Device {
public:
    explicit DeviceFolder(const QString &rootFolder);

    QString rootFolder() const { return m_root; }
    // The folder of this computer that stands for a device folder; empty when there is none.
    QString localFolder(const QString &deviceFolder) const;
    // The path of this computer for a device file; empty when its folder does not exist.
    // Throws DeviceError for a name that would leave its folder.
    QString localFile(const QString &deviceFile) const;

    bool connect(int timeoutMs) override;
    DeviceProperties properties() override;
    void disconnect() override;
    QStringList listFiles(const QString &deviceFolder, const QString &wildcard, int timeoutMs) override;
    bool copyToDesktop(const QString &deviceFile, const QString &desktopPath, int timeoutMs) override;
    bool deleteFile(const QString &deviceFile) override;

private:
    QString m_root;
};

// true for a plain file name: not empty, no folder separators, not "." or "..".
bool IsPlainFileName(const QString &name);

} // namespace synchro
