#pragma once

#include <QString>
#include <QVariantList>

// The maker's credit line and contact links on the About page, set per build. Each link is
// shown only when it is a well-formed address of its kind: an e-mail address (opened as a new
// mail) or an http(s) address (opened in the browser).
struct AboutContacts {
    QString credit;
    QString email;
    QString website;
    QString social;

    // The values this build was configured with.
    static AboutContacts build();

    // [{ text, url }] in the order e-mail, web site, social profile; the text is the address,
    // the site's domain and the profile's handle.
    QVariantList links() const;
};
