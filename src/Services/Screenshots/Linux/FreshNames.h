#pragma once

#include <QStringList>

// The names in one folder that were created since its watch began and have not yet been
// announced: only such a name can still become a new capture (when its writer closes it, or
// when it is renamed from a temporary name). Bounded, oldest forgotten first, so a folder where
// other programs keep making files cannot grow it without end.
class FreshNames {
public:
    static constexpr qsizetype capacity = 256;

    void insert(const QString &name)
    {
        m_names.removeOne(name);
        m_names.append(name);
        if (m_names.size() > capacity)
            m_names.removeFirst();
    }
    bool contains(const QString &name) const { return m_names.contains(name); }
    // Removes the name; true when it was there.
    bool take(const QString &name) { return m_names.removeOne(name); }
    void clear() { m_names.clear(); }
    const QStringList &names() const { return m_names; }

private:
    QStringList m_names;
};
