#include "Platform/Linux/QtNetworkReachability.h"

#include <QNetworkInformation>

QtNetworkReachability::QtNetworkReachability(QObject *parent) : NetworkReachability(parent)
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    m_information = QNetworkInformation::instance();
    connect(m_information, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                // A retry is cheap: any network at all is worth one.
                if (reachability != QNetworkInformation::Reachability::Disconnected
                    && reachability != QNetworkInformation::Reachability::Unknown)
                    Q_EMIT cameOnline();
            });
}

QtNetworkReachability &QtNetworkReachability::shared()
{
    static QtNetworkReachability *reachability = new QtNetworkReachability();
    return *reachability;
}

bool QtNetworkReachability::isOnline() const
{
    if (!m_information)
        return true;
    const auto reachability = m_information->reachability();
    // Unknown is not offline: a backend that cannot tell must not hold requests back.
    return reachability != QNetworkInformation::Reachability::Disconnected;
}
