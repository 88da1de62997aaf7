/*
 * TProp binds one property of a component, by name, to a section and key in a settings store. Each
 * change of component, property, section or key name recomputes the cached value kind and a unique
 * key through ResolveKey, which asks the owning TProps whether an address is free. The value
 * accessors go through ActiveProperty, so a prop without a component, without a property name,
 * disabled, or naming a missing property reads as zero, empty or null and ignores writes.
 */
#include "saveprop/Prop.h"

#include "saveprop/Props.h"

#include <QObject>

TProp::TProp(TProps* collection) : m_collection(collection) {}

void TProp::SetCompo(QObject* compo)
{
    if (compo == m_compo)
        return;
    m_compo = compo;
    if (compo) {
        // A property name the new component lacks is dropped.
        if (!TPublishedProperty::Find(compo, m_propName))
            m_propName.clear();
        if (m_collection)
            m_collection->WatchDestruction(compo);
    }
    ResolveKey();
}

void TProp::SetPropName(const QString& name)
{
    ChangeText(m_propName, name);
}

void TProp::SetSectionName(const QString& name)
{
    ChangeText(m_sectionName, name);
}

void TProp::SetKeyName(const QString& name)
{
    ChangeText(m_keyName, name);
}

void TProp::ChangeText(QString& field, const QString& value)
{
    // Unchanged text skips the key recomputation.
    if (field == value)
        return;
    field = value;
    ResolveKey();
}

void TProp::Assign(const TProp& source)
{
    if (&source == this)
        return;
    SetCompo(source.m_compo);
    SetPropName(source.m_propName);
    SetSectionName(source.m_sectionName);
    SetKeyName(source.m_keyName);
    m_enabled = source.m_enabled;
}

QString TProp::DisplayName() const
{
    if (m_compo && !m_propName.isEmpty())
        return m_compo->objectName() + u'.' + m_propName;
    return QStringLiteral("TProp");
}

std::optional<TPublishedProperty> TProp::ActiveProperty() const
{
    // Inactive when any part is missing or disabled; otherwise the lookup may still find no such
    // property.
    if (!m_compo || m_propName.isEmpty() || !m_enabled)
        return std::nullopt;
    return TPublishedProperty::Find(m_compo, m_propName);
}

bool TProp::IsActive() const
{
    return ActiveProperty().has_value();
}

QString TProp::EffectiveSection() const
{
    // Falls back to the object name, then the class name; callers reach this only while active, so
    // m_compo is set.
    if (!m_sectionName.isEmpty())
        return m_sectionName;
    if (!m_compo->objectName().isEmpty())
        return m_compo->objectName();
    return QString::fromUtf8(m_compo->metaObject()->className());
}

QString TProp::BaseKey() const
{
    return m_keyName.isEmpty() ? m_propName : m_keyName;
}

bool TProp::GetSectionKey(QString& section, QString& key) const
{
    section.clear();
    key.clear();
    if (!IsActive())
        return false;
    section = EffectiveSection();
    // m_uniqueKey is empty for properties of no plain kind, which then use the base key.
    key = m_uniqueKey.isEmpty() ? BaseKey() : m_uniqueKey;
    return true;
}

bool TProp::IsFreeAddress(const QString& section, const QString& key) const
{
    return !m_collection || m_collection->IsUnique(this, section, key);
}

void TProp::ResolveKey()
{
    m_uniqueKey.clear();
    m_valueKind = TPropValueKind::pvNone;
    const std::optional<TPublishedProperty> property = ActiveProperty();
    if (!property)
        return;
    m_valueKind = property->Kind();
    // Properties of no plain kind get no unique key.
    if (m_valueKind == TPropValueKind::pvNone)
        return;
    const QString section = EffectiveSection();
    const QString base = BaseKey();
    QString candidate = base;
    // E.g. base "Width" taken in the same section tries Width1, Width2, ... until the collection
    // reports one free; with no collection the base key is kept.
    for (int n = 1; !IsFreeAddress(section, candidate); ++n)
        candidate = base + QString::number(n);
    m_uniqueKey = candidate;
}

std::int32_t TProp::GetOrdValue() const
{
    const auto property = ActiveProperty();
    // Inactive props read as 0 and their setters do nothing; the other accessors follow the same
    // rule.
    return property ? property->GetOrd() : 0;
}

void TProp::SetOrdValue(std::int32_t value) const
{
    if (const auto property = ActiveProperty())
        property->SetOrd(value);
}

QString TProp::GetStrValue() const
{
    const auto property = ActiveProperty();
    return property ? property->GetStr() : QString();
}

void TProp::SetStrValue(const QString& value) const
{
    if (const auto property = ActiveProperty())
        property->SetStr(value);
}

double TProp::GetFloatValue() const
{
    const auto property = ActiveProperty();
    return property ? property->GetFloat() : 0.0;
}

void TProp::SetFloatValue(double value) const
{
    if (const auto property = ActiveProperty())
        property->SetFloat(value);
}

QObject* TProp::GetObjValue() const
{
    const auto property = ActiveProperty();
    return property ? property->GetObject() : nullptr;
}
