/*
 * Records every registration request, then succeeds or fails as failWith decides.
 */
#pragma once

#include "Platform/LoginItem.h"

#include <QList>

class FakeLoginItem final : public LoginItem {
public:
    bool setRegistered(bool registered, QString *error) override
    {
        calls.append(registered);
        // On failure the call is still recorded, but isRegistered keeps its previous value.
        if (!failWith.isEmpty()) {
            if (error)
                *error = failWith;
            return false;
        }
        isRegistered = registered;
        return true;
    }

    QList<bool> calls;
    bool isRegistered = false;
    QString failWith;  // non-empty: every call fails with this description
};
