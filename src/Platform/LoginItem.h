#pragma once

#include <QString>

// Registration of the application as a login item.
class LoginItem {
public:
    virtual ~LoginItem() = default;
    // Registers (true) or unregisters (false). On failure returns false and fills error.
    virtual bool setRegistered(bool registered, QString *error) = 0;
};
