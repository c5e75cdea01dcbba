/*
 * Declares the settings store, a QObject whose Q_PROPERTYs each map one table key to a typed
 * getter and setter, all sharing the one changed() notifier, so any write makes QML re-read every
 * bound property. The store reads and writes through an injected DefaultsBackend, registers the
 * login item through LoginItem and logs its failures through SystemLog. shared() provides a
 * process-wide instance over the Linux implementations, while the public constructor lets other
 * code build a store over its own backends. Key and Type describe the table that drives every
 * conversion.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>

// Held only by reference, so forward declarations suffice; whoever constructs the store must keep
// these alive for as long as the store.
class DefaultsBackend;
class LoginItem;
class SystemLog;

// The 45 persisted settings, each stored under its property name. A read returns the stored
// value or, when the key holds nothing of the property's type, the default; a read never
// writes. Every write is announced through changed() and valueWritten().
class SettingsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString onboardingCompletedInstall READ onboardingCompletedInstall WRITE setOnboardingCompletedInstall NOTIFY changed)
    Q_PROPERTY(QString installedByUpdater READ installedByUpdater WRITE setInstalledByUpdater NOTIFY changed)
    Q_PROPERTY(bool mediaEnabled READ mediaEnabled WRITE setMediaEnabled NOTIFY changed)
    Q_PROPERTY(bool devicesEnabled READ devicesEnabled WRITE setDevicesEnabled NOTIFY changed)
    Q_PROPERTY(bool islandHidden READ islandHidden WRITE setIslandHidden NOTIFY changed)
    Q_PROPERTY(double toastDuration READ toastDuration WRITE setToastDuration NOTIFY changed)
    Q_PROPERTY(bool hoverToExpand READ hoverToExpand WRITE setHoverToExpand NOTIFY changed)
    Q_PROPERTY(bool yieldToMenuBar READ yieldToMenuBar WRITE setYieldToMenuBar NOTIFY changed)
    Q_PROPERTY(bool hapticFeedback READ hapticFeedback WRITE setHapticFeedback NOTIFY changed)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY changed)
    Q_PROPERTY(QString islandStyle READ islandStyle WRITE setIslandStyle NOTIFY changed)
    Q_PROPERTY(QString accentMode READ accentMode WRITE setAccentMode NOTIFY changed)
    Q_PROPERTY(bool showCarouselDots READ showCarouselDots WRITE setShowCarouselDots NOTIFY changed)
    Q_PROPERTY(bool artworkGlow READ artworkGlow WRITE setArtworkGlow NOTIFY changed)
    Q_PROPERTY(bool batteryToasts READ batteryToasts WRITE setBatteryToasts NOTIFY changed)
    Q_PROPERTY(bool lowBatteryWarn READ lowBatteryWarn WRITE setLowBatteryWarn NOTIFY changed)
    Q_PROPERTY(double lowBatteryThreshold READ lowBatteryThreshold WRITE setLowBatteryThreshold NOTIFY changed)
    Q_PROPERTY(bool browserMedia READ browserMedia WRITE setBrowserMedia NOTIFY changed)
    Q_PROPERTY(bool trackChangeToast READ trackChangeToast WRITE setTrackChangeToast NOTIFY changed)
    Q_PROPERTY(bool clipboardEnabled READ clipboardEnabled WRITE setClipboardEnabled NOTIFY changed)
    Q_PROPERTY(bool otpDetection READ otpDetection WRITE setOtpDetection NOTIFY changed)
    Q_PROPERTY(int clipboardHistoryLimit READ clipboardHistoryLimit WRITE setClipboardHistoryLimit NOTIFY changed)
    Q_PROPERTY(bool calendarEnabled READ calendarEnabled WRITE setCalendarEnabled NOTIFY changed)
    Q_PROPERTY(double calendarLeadMinutes READ calendarLeadMinutes WRITE setCalendarLeadMinutes NOTIFY changed)
    Q_PROPERTY(bool weatherEnabled READ weatherEnabled WRITE setWeatherEnabled NOTIFY changed)
    Q_PROPERTY(QString weatherUnit READ weatherUnit WRITE setWeatherUnit NOTIFY changed)
    Q_PROPERTY(QString weatherLocationMode READ weatherLocationMode WRITE setWeatherLocationMode NOTIFY changed)
    Q_PROPERTY(QString weatherCity READ weatherCity WRITE setWeatherCity NOTIFY changed)
    Q_PROPERTY(bool systemCardEnabled READ systemCardEnabled WRITE setSystemCardEnabled NOTIFY changed)
    Q_PROPERTY(bool focusCardEnabled READ focusCardEnabled WRITE setFocusCardEnabled NOTIFY changed)
    Q_PROPERTY(int focusWorkMinutes READ focusWorkMinutes WRITE setFocusWorkMinutes NOTIFY changed)
    Q_PROPERTY(int focusBreakMinutes READ focusBreakMinutes WRITE setFocusBreakMinutes NOTIFY changed)
    Q_PROPERTY(int focusLongBreakMinutes READ focusLongBreakMinutes WRITE setFocusLongBreakMinutes NOTIFY changed)
    Q_PROPERTY(int focusSessionsPerCycle READ focusSessionsPerCycle WRITE setFocusSessionsPerCycle NOTIFY changed)
    Q_PROPERTY(bool focusAutoAdvance READ focusAutoAdvance WRITE setFocusAutoAdvance NOTIFY changed)
    Q_PROPERTY(bool focusChime READ focusChime WRITE setFocusChime NOTIFY changed)
    Q_PROPERTY(double focusChimeVolume READ focusChimeVolume WRITE setFocusChimeVolume NOTIFY changed)
    Q_PROPERTY(bool hudCPU READ hudCPU WRITE setHudCPU NOTIFY changed)
    Q_PROPERTY(bool hudGPU READ hudGPU WRITE setHudGPU NOTIFY changed)
    Q_PROPERTY(bool hudMemory READ hudMemory WRITE setHudMemory NOTIFY changed)
    Q_PROPERTY(bool hudSwap READ hudSwap WRITE setHudSwap NOTIFY changed)
    Q_PROPERTY(bool hudStorage READ hudStorage WRITE setHudStorage NOTIFY changed)
    Q_PROPERTY(bool hudNetwork READ hudNetwork WRITE setHudNetwork NOTIFY changed)
    Q_PROPERTY(bool hudDisk READ hudDisk WRITE setHudDisk NOTIFY changed)
    Q_PROPERTY(bool hudPower READ hudPower WRITE setHudPower NOTIFY changed)

public:
    // Selects the branch coerce and convertForWrite take; each Q_PROPERTY's C++ type has to agree
    // with its key's Type.
    enum class Type { Bool, Int, Double, String };

    // One row of the static table that decides which keys exist and how they convert.
    struct Key {
        // Points at a string literal, compared exactly and case-sensitively as Latin-1 against the
        // requested key.
        const char *name;
        Type type;
        QVariant defaultValue;  // invalid for weatherUnit, whose default follows the locale
        bool actsOnWrite;       // whether writing it triggers a reaction elsewhere
    };

    // A named fixed accent colour, matched exactly by name in fixedAccentColor.
    struct AccentChoice {
        QString name;
        QColor color;
    };

    // The process-wide instance, built on first call over the QSettings defaults backend, XDG
    // autostart login item and syslog.
    static SettingsStore &shared();

    // locale decides the weatherUnit default, once, for the life of the store.
    SettingsStore(DefaultsBackend &backend, LoginItem &loginItem, SystemLog &systemLog,
                  const QLocale &locale = QLocale());

    // A name missing from this table is refused by every read and write.
    static const QList<Key> &keys();
    // Built once; its first entry is white, the same colour fixedAccentColor falls back to.
    static const QList<AccentChoice> &accentChoices();
    // The colour of the first choice named exactly so; white when none is.
    static QColor fixedAccentColor(const QString &name);

    // The typed value of a key (the default when nothing valid is stored).
    Q_INVOKABLE QVariant value(const QString &key) const;
    // Stores a value converted to the key's type; an inconvertible value or an unknown key is
    // ignored.
    Q_INVOKABLE void setValue(const QString &key, const QVariant &value);
    // The table default, the locale-chosen unit for weatherUnit, or an invalid QVariant for an
    // unknown key; it never consults the backend.
    QVariant defaultValue(const QString &key) const;
    // Stores a value like setValue but without the write's reaction (no valueWritten, so
    // nothing that follows the setting runs); changed() still tells views to read again.
    void setStoredValue(const QString &key, const QVariant &value);

    // Each named getter and setter is value or setValue on the same-named key, so they share its
    // conversion, defaults and signals.
    QString onboardingCompletedInstall() const;
    void setOnboardingCompletedInstall(const QString &value);
    QString installedByUpdater() const;
    void setInstalledByUpdater(const QString &value);
    bool mediaEnabled() const;
    void setMediaEnabled(bool value);
    bool devicesEnabled() const;
    void setDevicesEnabled(bool value);
    bool islandHidden() const;
    void setIslandHidden(bool value);
    double toastDuration() const;
    void setToastDuration(double value);
    bool hoverToExpand() const;
    void setHoverToExpand(bool value);
    bool yieldToMenuBar() const;
    void setYieldToMenuBar(bool value);
    bool hapticFeedback() const;
    void setHapticFeedback(bool value);
    bool launchAtLogin() const;
    // Also registers or unregisters the login item, after both signals.
    void setLaunchAtLogin(bool value);
    QString islandStyle() const;
    void setIslandStyle(const QString &value);
    QString accentMode() const;
    void setAccentMode(const QString &value);
    bool showCarouselDots() const;
    void setShowCarouselDots(bool value);
    bool artworkGlow() const;
    void setArtworkGlow(bool value);
    bool batteryToasts() const;
    void setBatteryToasts(bool value);
    bool lowBatteryWarn() const;
    void setLowBatteryWarn(bool value);
    double lowBatteryThreshold() const;
    void setLowBatteryThreshold(double value);
    bool browserMedia() const;
    void setBrowserMedia(bool value);
    bool trackChangeToast() const;
    void setTrackChangeToast(bool value);
    bool clipboardEnabled() const;
    void setClipboardEnabled(bool value);
    bool otpDetection() const;
    void setOtpDetection(bool value);
    int clipboardHistoryLimit() const;
    void setClipboardHistoryLimit(int value);
    bool calendarEnabled() const;
    void setCalendarEnabled(bool value);
    double calendarLeadMinutes() const;
    void setCalendarLeadMinutes(double value);
    bool weatherEnabled() const;
    void setWeatherEnabled(bool value);
    // Defaults to "fahrenheit" or "celsius" by the locale given at construction.
    QString weatherUnit() const;
    void setWeatherUnit(const QString &value);
    QString weatherLocationMode() const;
    void setWeatherLocationMode(const QString &value);
    QString weatherCity() const;
    void setWeatherCity(const QString &value);
    bool systemCardEnabled() const;
    void setSystemCardEnabled(bool value);
    bool focusCardEnabled() const;
    void setFocusCardEnabled(bool value);
    int focusWorkMinutes() const;
    void setFocusWorkMinutes(int value);
    int focusBreakMinutes() const;
    void setFocusBreakMinutes(int value);
    int focusLongBreakMinutes() const;
    void setFocusLongBreakMinutes(int value);
    int focusSessionsPerCycle() const;
    void setFocusSessionsPerCycle(int value);
    bool focusAutoAdvance() const;
    void setFocusAutoAdvance(bool value);
    bool focusChime() const;
    void setFocusChime(bool value);
    double focusChimeVolume() const;
    void setFocusChimeVolume(double value);
    bool hudCPU() const;
    void setHudCPU(bool value);
    bool hudGPU() const;
    void setHudGPU(bool value);
    bool hudMemory() const;
    void setHudMemory(bool value);
    bool hudSwap() const;
    void setHudSwap(bool value);
    bool hudStorage() const;
    void setHudStorage(bool value);
    bool hudNetwork() const;
    void setHudNetwork(bool value);
    bool hudDisk() const;
    void setHudDisk(bool value);
    // Every hud key defaults to true in the table.
    bool hudPower() const;
    void setHudPower(bool value);

Q_SIGNALS:
    // Every write, whichever key.
    void changed();
    // Emitted only by setValue, with the key's name, after the backend holds the new value and
    // before changed(); slots connected here do not run for setStoredValue writes.
    void valueWritten(const QString &key);

private:
    // Returns a pointer into the static table, or null for an unknown key.
    const Key *find(const QString &key) const;
    // Called only from setValue, and only for launchAtLogin.
    void updateLoginItem();

    // Borrowed references; the store neither owns nor deletes these.
    DefaultsBackend &m_backend;
    LoginItem &m_loginItem;
    SystemLog &m_systemLog;
    // Set once in the constructor from the locale; defaultValue returns it for weatherUnit.
    QString m_weatherUnitDefault;
};
