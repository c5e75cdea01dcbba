#pragma once

#include <QString>
#include <optional>

// What the installed copy says about itself: the version and build compiled in, and where
// the executable lies on disk.
struct BundleInfo {
    std::optional<QString> shortVersion;
    std::optional<QString> build;
    QString executablePath;

    // This process: VOREL_VERSION, VOREL_BUILD_NUMBER and the running executable.
    static BundleInfo main();

    // "1.4(27)"; a missing value reads "0".
    QString versionTag() const;
    // The version the status menu shows; "1.0" when none is known.
    QString displayVersion() const;
};
