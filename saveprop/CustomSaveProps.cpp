/*
 * Implements the engine's control flow around the abstract store. Load opens it for reading,
 * restores the listed items, reports the FindKeys sections and applies the owner's placement. Save
 * opens it for writing, writes every item and the placement, and raises the first refused item
 * only after closing. The m_loading and m_saving flags, raised through TFlagScope, make Save do
 * nothing during Load and let the engine's own item writes pass CheckDuplicate. AutoSave hooks the
 * owner, by an event filter on widgets or by the destroyed signal otherwise, and sends hook-time
 * errors to OnAutoSaveError or qWarning.
 */
#include "saveprop/CustomSaveProps.h"

#include "saveprop/SavePropError.h"
#include "saveprop/ValueText.h"

#include <QPlatformSurfaceEvent>
#include <QRect>
#include <QWidget>
#include <QtGlobal>
#include <array>
#include <optional>

namespace {

const QString kNotFormMessage = QStringLiteral("Owner が TForm でないと設定できません");
const QString kPlacementSection = QStringLiteral("WindowPlacement");
// Order matters: PlacementKey's index 0 to 4 selects Left, Top, Right, Bottom, State, matching the
// fields read and written in that order.
const std::array<const char16_t*, 5> kPlacementSuffixes = {u"Left", u"Top", u"Right", u"Bottom", u"State"};

// Values stored under the State key; GetPlacement writes them, and SetPlacement treats any other
// number as normal.
enum PlacementState { StateNormal = 0, StateMinimized = 1, StateMaximized = 2 };

bool IsSurfaceAboutToBeDestroyed(QEvent* event)
{
    return event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
               == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed;
}

// The size between two edges, when it is one a window can have.
std::optional<int> EdgeDistance(std::int32_t from, std::int32_t to)
{
    // Done in 64 bits so that edges near the int32 limits cannot overflow; from -2147483648 to
    // 2147483647 gives 4294967295, which exceeds QWIDGETSIZE_MAX and is rejected.
    const std::int64_t size = std::int64_t(to) - std::int64_t(from);
    if (size <= 0 || size > QWIDGETSIZE_MAX)
        return std::nullopt;
    return int(size);
}

// Raises a flag for as long as the scope lasts, however it ends.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~TFlagScope() { m_flag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

TCustomSaveProps::TCustomSaveProps(QObject* owner) : QObject(owner), m_props(this)
{
    // Goes through SetAutoSave so that the owner is hooked at construction; m_autoSave starts
    // false, so the call is not skipped as a repeat.
    SetAutoSave(true);
}

TCustomSaveProps::~TCustomSaveProps()
{
    // Takes the event filter off the owner and cuts the destroyed connection before the engine
    // goes away.
    UnhookOwner();
}

QWidget* TCustomSaveProps::OwnerForm() const
{
    QWidget* widget = qobject_cast<QWidget*>(parent());
    // Only a top-level widget counts as the owner form; a child widget or a non-widget owner gives
    // nullptr.
    return widget && widget->isWindow() ? widget : nullptr;
}

QWidget* TCustomSaveProps::RequireOwnerForm() const
{
    QWidget* form = OwnerForm();
    if (!form)
        throw ESavePropError(kNotFormMessage);
    return form;
}

void TCustomSaveProps::SetAutoSave(bool autoSave)
{
    // A repeated value returns early, so the filter is never installed twice and an unhook is
    // never repeated.
    if (autoSave == m_autoSave)
        return;
    m_autoSave = autoSave;
    if (autoSave)
        HookOwner();
    else
        UnhookOwner();
}

void TCustomSaveProps::HookOwner()
{
    QObject* owner = parent();
    if (!owner)
        return;
    // Widget owners are watched through the platform surface event, which arrives while their
    // children still exist; a plain QObject only has destroyed.
    if (owner->isWidgetType()) {
        owner->installEventFilter(this);
        m_hooked = true;
    } else {
        // The engine is the connection's context object, so Qt drops the connection if the engine
        // is destroyed first.
        m_ownerDestroyed = connect(owner, &QObject::destroyed, this, [this] { SaveFromHook(); });
    }
}

void TCustomSaveProps::UnhookOwner()
{
    // m_hooked is true only for widget owners; for other owners the destroyed connection is cut
    // below, and disconnect on an empty connection does nothing.
    if (m_hooked && parent())
        parent()->removeEventFilter(this);
    m_hooked = false;
    disconnect(m_ownerDestroyed);
}

bool TCustomSaveProps::eventFilter(QObject* watched, QEvent* event)
{
    if (m_hooked && watched == parent() && IsSurfaceAboutToBeDestroyed(event))
        SaveFromHook();
    // The event is always passed on unchanged; the filter only watches.
    return QObject::eventFilter(watched, event);
}

void TCustomSaveProps::SaveFromHook()
{
    QString failure;
    try {
        Save();
        return;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (OnAutoSaveError)
        OnAutoSaveError(failure);
    else
        qWarning("Settings not saved: %s", qUtf8Printable(failure));
}

void TCustomSaveProps::SetRestorePlacement(TRestorePlacement placement)
{
    // Checked before assigning, so a throw leaves the old value in place; a set without Enabled is
    // accepted on any owner.
    if (placement.testFlag(TRestoreKind::Enabled))
        RequireOwnerForm();
    m_restorePlacement = placement;
}

void TCustomSaveProps::Loaded()
{
    if (m_autoLoad)
        Load();
}

void TCustomSaveProps::EndWriteAfterFailure()
{
    try {
        EndWrite();
    } catch (...) {
        // The first failure is the one reported; the storage keeps its
        // unwritten document for the next write-close.
    }
}

void TCustomSaveProps::Load()
{
    if (OnBeforeLoad) {
        try {
            OnBeforeLoad(this);
        } catch (...) {
            // An error before loading does not stop the restore.
        }
    }
    WithRead([this] {
        // m_loading stays raised until the lambda ends, even by an exception, so a Save called
        // during the restore, OnAfterLoad included, returns at once.
        const TFlagScope loading(m_loading);
        LoadItems();
        ReportFindKeys();
        LoadPlacement();
        if (OnAfterLoad)
            OnAfterLoad(this);
    });
}

void TCustomSaveProps::ForEachAddressedItem(const std::function<void(const TProp*, const QString&, const QString&)>& visit) const
{
    // section and key are reused for every item; GetSectionKey fills them and tells whether the
    // item is addressed.
    QString section;
    QString key;
    for (int i = 0; i < m_props.Count(); ++i) {
        const TProp* item = m_props.Items(i);
        if (item->GetSectionKey(section, key))
            visit(item, section, key);
    }
}

void TCustomSaveProps::LoadItems()
{
    ForEachAddressedItem([this](const TProp* item, const QString& section, const QString& key) {
        switch (item->ValueKind()) {
        case TPropValueKind::pvOrdinal:
            // A missing value leaves the property untouched instead of setting the read default of
            // 0 or empty.
            if (ValueExists(section, key))
                item->SetOrdValue(ReadInteger(section, key));
            break;
        case TPropValueKind::pvString:
            if (ValueExists(section, key))
                item->SetStrValue(ReadString(section, key));
            break;
        case TPropValueKind::pvFloat:
            if (ValueExists(section, key))
                item->SetFloatValue(ReadFloat(section, key));
            break;
        case TPropValueKind::pvObject:
            // Unlike the scalar kinds, objects get no ValueExists check, so ReadObject runs even
            // when nothing is stored.
            ReadObject(section, key, item->GetObjValue());
            break;
        case TPropValueKind::pvNone:
            break;
        }
    });
}

void TCustomSaveProps::ReportFindKeys()
{
    // Without either handler nothing would receive the values, so the sections are not scanned at
    // all.
    if (!OnFindOrdValue && !OnFindStrValue)
        return;
    // Iterates over a copy, so a handler that calls SetFindKeys does not disturb the loop.
    for (const QString& section : QStringList(m_findKeys))
        FindValues(section);
}

void TCustomSaveProps::ReportFoundValue(const QString& section, const QString& name, const QString& value,
                                        bool& cont)
{
    if (name.isEmpty() || value.isEmpty())
        return;
    if (OnFindOrdValue) {
        if (const auto number = ValueText::ParseInteger(value)) {
            OnFindOrdValue(this, section, name, *number, cont);
            return;
        }
    }
    if (OnFindStrValue)
        OnFindStrValue(this, section, name, value, cont);
}

QString TCustomSaveProps::PlacementKey(int index) const
{
    // Keys are the owner's objectName plus the suffix: a window named MainForm gives MainFormLeft
    // through MainFormState. parent() is dereferenced here.
    return parent()->objectName() + QString::fromUtf16(kPlacementSuffixes[std::size_t(index)]);
}

void TCustomSaveProps::LoadPlacement()
{
    if (!m_restorePlacement.testFlag(TRestoreKind::Enabled))
        return;
    // All five keys must exist; a partial set leaves the window's placement untouched.
    for (int i = 0; i < int(kPlacementSuffixes.size()); ++i) {
        if (!ValueExists(kPlacementSection, PlacementKey(i)))
            return;
    }
    TPlacement p;
    p.left = ReadInteger(kPlacementSection, PlacementKey(0));
    p.top = ReadInteger(kPlacementSection, PlacementKey(1));
    p.right = ReadInteger(kPlacementSection, PlacementKey(2));
    p.bottom = ReadInteger(kPlacementSection, PlacementKey(3));
    p.state = ReadInteger(kPlacementSection, PlacementKey(4));
    SetPlacement(p);
}

void TCustomSaveProps::Save()
{
    // Returns without writing while Load runs, so a save set off by the restore cannot overwrite
    // the store with half-restored values.
    if (m_loading)
        return;
    // The refusal is held outside the lambda so that WithWrite closes the store normally first;
    // rethrowing inside would send the close through EndWriteAfterFailure.
    std::exception_ptr refused;
    WithWrite([&] {
        BeforeSaveEntries();
        refused = SaveEntries();
    });
    if (refused)
        std::rethrow_exception(refused);
}

std::exception_ptr TCustomSaveProps::SaveEntries()
{
    std::exception_ptr refused;
    {
        // m_saving covers only the item and placement writes, so writes made by OnAfterSave still
        // pass CheckDuplicate.
        const TFlagScope saving(m_saving);
        refused = SaveItems();
        SavePlacement();
    }
    // A throw from OnAfterSave propagates and discards refused; WithWrite then reports the
    // handler's error.
    if (OnAfterSave)
        OnAfterSave(this);
    return refused;
}

std::exception_ptr TCustomSaveProps::SaveItems()
{
    std::exception_ptr refused;
    ForEachAddressedItem([&](const TProp* item, const QString& section, const QString& key) {
        try {
            SaveItem(item, section, key);
        } catch (const ESavePropError&) {
            // Only the first refusal is kept; later ones are dropped.
            if (!refused)
                refused = std::current_exception();
        }
    });
    return refused;
}

void TCustomSaveProps::SaveItem(const TProp* item, const QString& section, const QString& key)
{
    switch (item->ValueKind()) {
    case TPropValueKind::pvOrdinal:
        WriteInteger(section, key, item->GetOrdValue());
        break;
    case TPropValueKind::pvString:
        WriteString(section, key, item->GetStrValue());
        break;
    case TPropValueKind::pvFloat:
        WriteFloat(section, key, item->GetFloatValue());
        break;
    case TPropValueKind::pvObject:
        WriteObject(section, key, item->GetObjValue());
        break;
    case TPropValueKind::pvNone:
        break;
    }
}

void TCustomSaveProps::SavePlacement()
{
    if (!m_restorePlacement.testFlag(TRestoreKind::Enabled))
        return;
    const TPlacement p = GetPlacement();
    WriteInteger(kPlacementSection, PlacementKey(0), p.left);
    WriteInteger(kPlacementSection, PlacementKey(1), p.top);
    WriteInteger(kPlacementSection, PlacementKey(2), p.right);
    WriteInteger(kPlacementSection, PlacementKey(3), p.bottom);
    WriteInteger(kPlacementSection, PlacementKey(4), p.state);
}

void TCustomSaveProps::CheckDuplicate(const QString& section, const QString& key) const
{
    // The engine's own loop writes exactly the addresses its entries own, so the check is skipped
    // while it runs.
    if (m_saving)
        return;
    if (!m_props.IsUnique(nullptr, section, key))
        throw ESavePropError(QStringLiteral("セクション名 %1 とキー名 %2 の組み合わせが重複しています").arg(section, key));
}

// The normal (restored) geometry of the owner window, right and bottom
// being the first column and row past the window, and its state.
TCustomSaveProps::TPlacement TCustomSaveProps::GetPlacement() const
{
    const QWidget* form = RequireOwnerForm();
    // When normalGeometry is not valid, the current geometry is used.
    QRect normal = form->normalGeometry();
    if (!normal.isValid())
        normal = form->geometry();
    TPlacement p;
    p.left = normal.x();
    p.top = normal.y();
    // Right and bottom are exclusive: a window at x 100 with width 800 stores right 900, and
    // SetPlacement's EdgeDistance gives back 800.
    p.right = normal.x() + normal.width();
    p.bottom = normal.y() + normal.height();
    // Minimized is tested first, so a window reporting both minimized and maximized stores 1.
    if (form->isMinimized())
        p.state = StateMinimized;
    else if (form->isMaximized())
        p.state = StateMaximized;
    else
        p.state = StateNormal;
    return p;
}

// Applies a stored placement. A rectangle without area (a hand-edited
// store) leaves the geometry as it is; a state outside 0-2, or a minimized
// or maximized state that RestorePlacement does not allow, becomes normal.
void TCustomSaveProps::SetPlacement(const TPlacement& p)
{
    QWidget* form = RequireOwnerForm();
    // Clears the minimized, maximized and full-screen bits while keeping the others, so the
    // geometry set below applies to the window's normal frame.
    const Qt::WindowStates kept = form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    form->setWindowState(kept);
    const auto width = EdgeDistance(p.left, p.right);
    const auto height = EdgeDistance(p.top, p.bottom);
    // A pair without positive size, such as left 900 and right 100, or one wider than
    // QWIDGETSIZE_MAX, keeps the current geometry.
    if (width && height)
        form->setGeometry(p.left, p.top, *width, *height);
    Qt::WindowStates state = kept;
    if (p.state == StateMinimized && m_restorePlacement.testFlag(TRestoreKind::AllowMinimize))
        state |= Qt::WindowMinimized;
    else if (p.state == StateMaximized && m_restorePlacement.testFlag(TRestoreKind::AllowMaximize))
        state |= Qt::WindowMaximized;
    form->setWindowState(state);
}
