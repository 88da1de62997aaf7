/*
 * Keeps the list's entries as owned pointers in a vector, hands out raw pointers to them, and
 * answers the address checks that entries make while they resolve their keys. Entries register
 * their component through WatchDestruction. A single connection per component, kept in m_watched
 * and made with m_watcher as context, routes that component's destroyed signal to
 * ComponentDestroyed, which empties Compo in each entry that names it.
 */
#include "saveprop/Props.h"

#include "saveprop/AsciiText.h"
#include "saveprop/SavePropError.h"

TProps::TProps(TCustomSaveProps* owner) : m_owner(owner) {}

TProps::~TProps() = default;

TProp* TProps::Items(int index) const
{
    // Count is the vector size as an int, so a negative index is rejected here before the
    // conversion to size_t.
    if (index < 0 || index >= Count())
        throw ESavePropError(QStringLiteral("リストのインデックスが範囲を超えています (%1)").arg(index));
    return m_items[std::size_t(index)].get();
}

TProp* TProps::Add()
{
    // Each entry gets this list as its collection, so its key resolution can check against its
    // siblings.
    m_items.push_back(std::make_unique<TProp>(this));
    return m_items.back().get();
}

TProp* TProps::Add(QObject* compo, const QString& propName, const QString& sectionName,
                   const QString& keyName)
{
    TProp* item = Add();
    item->SetPropName(propName);
    item->SetSectionName(sectionName);
    item->SetKeyName(keyName);
    // Each setter above resolves an entry that has no component yet, so this call is the
    // resolution that decides the entry's final key.
    item->SetCompo(compo);
    return item;
}

void TProps::Delete(int index)
{
    // Items raises ESavePropError for a bad index, so erase is never reached with one.
    Items(index); // range check
    m_items.erase(m_items.begin() + index);
}

void TProps::Clear()
{
    m_items.clear();
}

void TProps::Assign(const TProps& source)
{
    if (&source == this)
        return;
    Clear();
    // Copies are added and assigned one at a time, so each later copy's numbered key takes the
    // earlier copies already in the list into account.
    for (const auto& item : source.m_items)
        Add()->Assign(*item);
}

bool TProps::IsUnique(const TProp* exclude, const QString& section, const QString& key) const
{
    QString itemSection;
    QString itemKey;
    for (const auto& item : m_items) {
        // The entry asking is skipped, and so is any entry for which GetSectionKey answers false,
        // since it occupies no address.
        if (item.get() == exclude || !item->GetSectionKey(itemSection, itemKey))
            continue;
        if (SameTextAscii(itemSection, section) && SameTextAscii(itemKey, key))
            return false;
    }
    return true;
}

QString TProps::AttributeName(int attribute)
{
    switch (attribute) {
    case 0: return QStringLiteral("Property");
    case 1: return QStringLiteral("Section");
    case 2: return QStringLiteral("Key");
    default: return {};
    }
}

QString TProps::ItemAttribute(int attribute, int index) const
{
    const TProp* item = Items(index);
    // Attribute 0 needs no address, so an inactive entry still shows its display name; for
    // attributes 1 and 2 it gives empty text, because GetSectionKey clears both outputs.
    if (attribute == 0)
        return item->DisplayName();
    QString section;
    QString key;
    item->GetSectionKey(section, key);
    switch (attribute) {
    case 1: return section;
    case 2: return key;
    default: return {};
    }
}

void TProps::WatchDestruction(QObject* component)
{
    // Only one connection per component, however many entries name it; the loop in
    // ComponentDestroyed reaches all of those entries.
    if (m_watched.contains(component))
        return;
    m_watched.insert(component, QObject::connect(component, &QObject::destroyed, &m_watcher,
                                                 [this](QObject* gone) { ComponentDestroyed(gone); }));
}

void TProps::ComponentDestroyed(QObject* component)
{
    // Dropping the hash entry first lets a later component at the same address get a fresh
    // connection.
    m_watched.remove(component);
    for (const auto& item : m_items) {
        if (item->Compo() == component)
            item->SetCompo(nullptr);
    }
}
