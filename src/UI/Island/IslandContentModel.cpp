/*
 * Turns the view model's state and notch, and the engine model's focus and toast, into the content
 * properties QML binds to. Setting either input object reconnects to its change signals. Each of
 * those signals, and a change of hasHeader, reruns update. update recomputes every output through
 * IslandContentRules and emits contentChanged only when something besides the carousel fields
 * differs. The inputs are held in QPointers, so a destroyed model reads as absent.
 */
#include "UI/Island/IslandContentModel.h"

#include "Core/IslandViewModel.h"
#include "Core/VariantValues.h"
#include "UI/Island/IslandContentRules.h"
#include "UI/Island/IslandEngineModel.h"

IslandContentModel::IslandContentModel(QObject *parent) : QObject(parent)
{
    // Computes the outputs once with no inputs, so inner is filled before any input is set.
    update();
}

QObject *IslandContentModel::viewModel() const { return m_viewModel; }

void IslandContentModel::setViewModel(QObject *viewModel)
{
    // Any object that is not an IslandViewModel, including null, is stored as null; setting the
    // same model again does nothing.
    auto *vm = qobject_cast<IslandViewModel *>(viewModel);
    if (vm == m_viewModel)
        return;
    m_viewModel = vm;
    reconnect();
    Q_EMIT inputsChanged();
}

QObject *IslandContentModel::engineModel() const { return m_engineModel; }

void IslandContentModel::setEngineModel(QObject *engineModel)
{
    auto *em = qobject_cast<IslandEngineModel *>(engineModel);
    if (em == m_engineModel)
        return;
    m_engineModel = em;
    reconnect();
    Q_EMIT inputsChanged();
}

void IslandContentModel::setHasHeader(bool hasHeader)
{
    if (hasHeader == m_hasHeader)
        return;
    m_hasHeader = hasHeader;
    update();
    Q_EMIT inputsChanged();
}

void IslandContentModel::reconnect()
{
    // Old connections are dropped first, so a replaced model can no longer trigger update.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    if (m_viewModel) {
        m_connections << connect(m_viewModel, &IslandViewModel::stateChanged, this, &IslandContentModel::update)
                      << connect(m_viewModel, &IslandViewModel::notchGeometryChanged, this, &IslandContentModel::update);
    }
    if (m_engineModel) {
        m_connections << connect(m_engineModel, &IslandEngineModel::focusedChanged, this, &IslandContentModel::update)
                      << connect(m_engineModel, &IslandEngineModel::toastChanged, this, &IslandContentModel::update);
    }
    // Recomputes at once, since the new model's current values may differ from what is shown.
    update();
}

void IslandContentModel::update()
{
    const IslandState state = m_viewModel ? m_viewModel->state() : IslandState::hidden;
    const QString focusedId = m_engineModel ? m_engineModel->focusedId() : QString();
    const QString focusedKind = m_engineModel ? m_engineModel->focusedKind() : QString();
    const bool hasToast = m_engineModel && m_engineModel->hasToast();
    // The toast icon is read only when a toast exists; showsToast weighs it against the focused
    // kind.
    const QString icon = hasToast
        ? m_engineModel->firstToast().value(QStringLiteral("icon")).toString() : QString();

    const bool toast = IslandContentRules::showsToast(state, hasToast, icon, focusedKind);
    const QString stateKey = toString(state);
    const QString kind = IslandContentRules::viewKind(state, toast);
    const QString contentKey = IslandContentRules::contentIdentity(toast, focusedId);
    // Without a view model there is no notch, so the inset is 0.
    const double inset = m_viewModel
        ? IslandContentRules::topInset(m_viewModel->notchHeight(), m_hasHeader,
                                       m_viewModel->hasPhysicalNotch(), state)
        : 0.0;

    const QVariant focused = m_engineModel ? m_engineModel->focusedActivity() : QVariant();
    const QVariantMap inner{
        {QStringLiteral("key"), contentKey},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("activity"), focused.isValid() ? focused : QVariant::fromValue(nullptr)},
        {QStringLiteral("toast"), m_engineModel ? m_engineModel->firstToast() : QVariantMap()},
        {QStringLiteral("notch"), m_viewModel ? m_viewModel->notchGeometryMap() : QVariantMap()},
        {QStringLiteral("swipe"), m_viewModel && m_viewModel->isCarouselSwipe()},
        {QStringLiteral("slideEdge"), m_viewModel ? m_viewModel->slideEdgeName() : QStringLiteral("trailing")},
    };

    // The carousel flag rides along with the change it belongs to; alone it changes nothing.
    QVariantMap before = m_inner;
    QVariantMap after = inner;
    before.remove(QStringLiteral("swipe"));
    before.remove(QStringLiteral("slideEdge"));
    after.remove(QStringLiteral("swipe"));
    after.remove(QStringLiteral("slideEdge"));
    // Returns early only when every output and the rest of inner are unchanged and inner was
    // already filled. So the first call always emits, and a change of swipe or slideEdge alone is
    // neither stored nor announced.
    if (stateKey == m_stateKey && kind == m_viewKind && toast == m_showsToast
        && contentKey == m_contentKey && inset == m_topInset
        && VariantValues::sameValue(before, after) && !m_inner.isEmpty())
        return;
    // When something did change, the current swipe and slideEdge go out with it.
    m_inner = inner;
    m_stateKey = stateKey;
    m_viewKind = kind;
    m_showsToast = toast;
    m_contentKey = contentKey;
    m_topInset = inset;
    Q_EMIT contentChanged();
}
