#pragma once

#include "Platform/BundleInfo.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// The identity of one installed copy: version, build and the executable's identity on disk.
// It changes with a new version, a new build and every new copy of the executable (a copy
// gets a new inode, another file system a new device number, a copy written over the old
// file a new size or modification time), while relaunching the same copy keeps it.
class InstallIdentity {
public:
    struct FileStat {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedSecs = 0;
    };
    // Reads a file's identity; none when the file cannot be read.
    using StatFunction = std::function<std::optional<FileStat>(const QString &path)>;

    // This installed copy, computed anew on every call.
    static QString current();

    // "1.4(27)-42.917.81920.1767225600", or "...-translocated" / "...-unknown".
    static QString compute(const BundleInfo &bundle, const StatFunction &stat);
    static QString fingerprint(const QString &path, const StatFunction &stat);

    // The real file system, following links (the executable path may be one).
    static std::optional<FileStat> statFile(const QString &path);
};
