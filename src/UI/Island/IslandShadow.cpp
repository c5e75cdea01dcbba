/*
 * Makes the island's shadow a SoftGlow constructed with its flag set.
 */
#include "UI/Island/IslandShadow.h"

IslandShadow::IslandShadow(QQuickItem *parent) : SoftGlow(true, parent) {}
