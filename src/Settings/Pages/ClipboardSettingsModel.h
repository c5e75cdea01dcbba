#pragma once

#include "Settings/SettingsPageModel.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The Clipboard page: recording the history on and off, the kinds of content it recognises,
// the one-time-code toast, the history's size, and how many entries it holds with a way to
// clear them. A new size applies at the next copy, as the history prunes only then.
class ClipboardSettingsModel : public SettingsPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool clipboardEnabled READ clipboardEnabled WRITE setClipboardEnabled NOTIFY changed)
    Q_PROPERTY(bool otpDetection READ otpDetection WRITE setOtpDetection NOTIFY changed)
    Q_PROPERTY(int historyLimit READ historyLimit WRITE setHistoryLimit NOTIFY changed)
    // [{ title, value }]: the sizes offered.
    Q_PROPERTY(QVariantList historyLimitChoices READ historyLimitChoices CONSTANT)
    // [{ kind, icon, tint, label }] in the kinds' order.
    Q_PROPERTY(QVariantList kinds READ kinds CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY changed)
    // "12 items in memory", "1 item in memory".
    Q_PROPERTY(QString itemCountText READ itemCountText NOTIFY changed)
    Q_PROPERTY(bool canClear READ canClear NOTIFY changed)
    // The text colour of "Clear now", which cannot be undone.
    Q_PROPERTY(QColor clearTint READ clearTint CONSTANT)

public:
    explicit ClipboardSettingsModel(const SettingsPageServices &services, QObject *parent = nullptr);

    bool clipboardEnabled() const;
    // Switched off, the history and the card stay as they are; only new copies go unrecorded.
    void setClipboardEnabled(bool on);
    bool otpDetection() const;
    void setOtpDetection(bool on);
    int historyLimit() const;
    void setHistoryLimit(int entries);
    static QVariantList historyLimitChoices();
    static QVariantList kinds();

    int itemCount() const;
    static QString itemCountText(int count);
    QString itemCountText() const { return itemCountText(itemCount()); }
    bool canClear() const { return itemCount() > 0; }
    static QColor clearTint();
    // Empties the history and takes the clipboard card off the island; the pasteboard keeps
    // what it holds.
    Q_INVOKABLE void clearNow();
};
