#pragma once
// The handheld as Synchro sees it: the few operations the synchronisation needs. The program talks
// to a handheld only through this interface; DeviceFolder is the implementation over a folder.
//
// An operation that cannot run at all throws DeviceError with a text for the user; one that ran
// and did not succeed returns false.

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace synchro {

class DeviceError : public std::runtime_error {
public:
    explicit DeviceError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// What a device can tell about itself; an absent value is shown as "—".
struct DeviceProperties {
    std::optional<int> mainBatteryPercent;
    std::optional<int> backupBatteryPercent;
    std::optional<bool> externalPower;
    std::optional<qint64> totalMemory;     // bytes
    std::optional<qint64> availableMemory; // bytes
    std::optional<int> memoryLoadPercent;
    std::optional<QString> systemVersion;  // "5.1 (build 1700)"
    std::optional<int> platform;
    std::optional<bool> smartphone;
    std::optional<int> verticalResolution;
    std::optional<int> horizontalResolution;
    std::optional<int> bitsPerPixel;
    std::optional<int> fileCount;          // files in the program folder
};

// Time-outs of the operations, in milliseconds.
inline constexpr int kConnectTimeout = 5000;
inline constexpr int kListTimeout = 500;
inline constexpr int kCopyTimeout = 5000;

// The program folder of the handheld edition, in the device's own notation.
inline const QString kDeviceProgramFolder = QStringLiteral("\\Program Files\\Veltaro\\Kasomir\\");

class Device {
public:
    virtual ~Device() = default;
    // false when no device answers within the time-out.
    virtual bool connect(int timeoutMs) = 0;
    virtual DeviceProperties properties() = 0;
    virtual void disconnect() = 0;
    // Names (without folder) of the files of one device folder matching the wildcard; no
    // subfolders. Letter case is not significant, as on the handheld.
    virtual QStringList listFiles(const QString &deviceFolder, const QString &wildcard,
                                  int timeoutMs) = 0;
    // Copies one device file to a path on this computer; false when the copy did not succeed
    // (nothing is left at the path then).
    virtual bool copyToDesktop(const QString &deviceFile, const QString &desktopPath, int timeoutMs) = 0;
    // Deletes one device file; a file that does not exist counts as deleted.
    virtual bool deleteFile(const QString &deviceFile) = 0;
};

} // namespace synchro
