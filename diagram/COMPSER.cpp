// SK_Component: its archive record (every version the framework has written), the point
// arrays of the component records, the classes allowed as user objects, and the identifier
// check that keeps identifiers unique when components are written and read.
#include "diagram/COMP.h"

#include "diagram/CATALOG.h"
#include "diagram/FIXEDREC.h"
#include "diagram/GRAPHIC.h"
#include "diagram/READCTX.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SKDOC.h"

#include "platform/carchive.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kRecordVersion = 6;

constexpr const char* kSixteenBitQuestion = "Was this file or toolbox created in Windows 3.1 (16-bit)?";

struct UserObjectClass
{
    const CRuntimeClass* runtimeClass;
    SK_Component::UserObjectCloner cloner;
};

std::vector<UserObjectClass>& UserObjectClasses()
{
    static std::vector<UserObjectClass> classes;
    return classes;
}

UserObjectClass* FindUserObjectClass(const CRuntimeClass* userClass)
{
    auto& classes = UserObjectClasses();
    const auto found = std::find_if(classes.begin(), classes.end(),
                                    [userClass](const UserObjectClass& entry) { return entry.runtimeClass == userClass; });
    return found == classes.end() ? nullptr : &*found;
}

bool AcceptUserObjectClass(const CRuntimeClass* userClass) { return SK_Component::IsUserObjectClass(userClass); }

WORD ReadWord(CArchive& ar)
{
    WORD w = 0;
    ar >> w;
    return w;
}

int ReadInt(CArchive& ar)
{
    int v = 0;
    ar >> v;
    return v;
}

// The first component record of an old archive decides how wide its values are; only a
// record of version 2 leaves that to the user.
void SettleValueWidth(SK_ReadContext& context, int version)
{
    int flags = context.GetFormatFlags();
    if (!(flags & SK_ReadContext::kUndecided))
        return;
    flags &= ~SK_ReadContext::kUndecided;
    if (version == 2) {
        const int answer = MessageBox(nullptr, kSixteenBitQuestion, "", MB_YESNO | MB_ICONQUESTION);
        flags |= answer == IDYES ? SK_ReadContext::kWordValues : SK_ReadContext::kLongValuesChosen;
    } else {
        flags |= SK_ReadContext::kWordValues;
    }
    context.SetFormatFlags(flags);
}

} // namespace

void SK_Component::RegisterUserObjectClass(const CRuntimeClass* userClass, UserObjectCloner cloner)
{
    if (!userClass)
        return;
    if (UserObjectClass* entry = FindUserObjectClass(userClass)) {
        if (cloner)
            entry->cloner = cloner;
        return;
    }
    UserObjectClasses().push_back(UserObjectClass{userClass, cloner});
}

bool SK_Component::IsUserObjectClass(const CRuntimeClass* userClass)
{
    return FindUserObjectClass(userClass) != nullptr;
}

CObject* SK_Component::CloneUserObject(const CObject* object)
{
    if (!object)
        return nullptr;
    const UserObjectClass* entry = FindUserObjectClass(object->GetRuntimeClass());
    return entry && entry->cloner ? entry->cloner(object) : nullptr;
}

void SK_Component::CheckIdentifier()
{
    SK_Catalog* catalog = SK_Document::GetSharedCatalog();
    if (!catalog)
        return;
    // Writing meets components that hold their identifier alone, reading free identifiers.
    if (catalog->HoldsIdAlone(this, m_identifier) || catalog->RegisterIfFree(this, m_identifier))
        return;
    // Another component has it too: a new one, chosen with this component's old one free.
    catalog->UnregisterComponent(this);
    m_identifier = 0;
    GetId();
}

void SK_Component::TakeSnapshot()
{
    m_snapshot.reset();
    if (m_graphic)
        m_graphic->SetOwnersSnapshot(true);
}

void SK_Component::DropSnapshot()
{
    m_snapshot.reset();
    if (m_graphic)
        m_graphic->SetOwnersSnapshot(false);
}

void SK_Component::KeepSnapshotOf(SK_Graphic& graphic)
{
    // Cleared first: measuring the graphic for its copy must not come back here.
    graphic.SetOwnersSnapshot(false);
    if (&graphic == m_graphic.get())
        m_snapshot.reset(graphic.Snapshot());
}

void SK_Component::ReadIdentifierAndFlags(CArchive& ar, int version)
{
    m_identifier = 0;
    m_reshapeAllowed = m_moveAllowed = m_partPickAllowed = m_selectAllowed = 1;
    if (version == 0 || version == 1)
        return;
    if (version >= kRecordVersion) {
        // The identifier and four flag words: one bounds check for all of them.
        CArchiveFields fields(ar.ReadFixed(sizeof(int) + 4 * sizeof(WORD)));
        m_identifier = fields.Take<int>();
        m_reshapeAllowed = fields.Take<WORD>();
        m_moveAllowed = fields.Take<WORD>();
        m_partPickAllowed = fields.Take<WORD>();
        m_selectAllowed = fields.Take<WORD>();
        return;
    }
    m_identifier = ReadInt(ar);
    if (version == 2)
        return;
    // Versions 3 to 5 (and the negative ones) keep unused words around the flags.
    (void)ReadWord(ar);
    m_reshapeAllowed = ReadWord(ar);
    m_moveAllowed = ReadWord(ar);
    m_partPickAllowed = ReadWord(ar);
    (void)ReadWord(ar);
    m_selectAllowed = ReadWord(ar);
    if (version == 5)
        (void)ReadWord(ar);
}

void SK_Component::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The identifier is settled first, so the file holds the one the component keeps.
        CheckIdentifier();
        ar << kRecordVersion;
        CObject* user = m_userData.get();
        ar.WriteObject(user && user->IsSerializable() ? user : nullptr);
        ar << m_identifier << static_cast<WORD>(m_reshapeAllowed) << static_cast<WORD>(m_moveAllowed)
           << static_cast<WORD>(m_partPickAllowed) << static_cast<WORD>(m_selectAllowed);
        return;
    }

    SK_ReadContext& context = SK_ReadContext::Of(ar);
    if (!context.IsSixteenBitFile()) {
        const int version = ReadInt(ar);
        context.SetComponentVersion(version);
        SettleValueWidth(context, version);
        // Only the program's item records are user objects, and each belongs to one component.
        std::unique_ptr<CObject> user(ar.ReadOwnedObject(nullptr, &AcceptUserObjectClass));
        ReadIdentifierAndFlags(ar, version);
        m_userData = std::move(user);
    }
    CheckIdentifier();
}

namespace {

// The count of a point array, checked against the bytes left: a damaged count fails at the end
// of the archive instead of asking for gigabytes. Answers 0 for none.
std::size_t ReadPointCount(CArchive& ar, const SK_ReadContext& context)
{
    const LONG n = context.IsSixteenBitFile() ? ReadWord(ar) : ReadInt(ar);
    if (n <= 0)
        return 0;
    ar.RequireAvailable(static_cast<ULONGLONG>(n) * sk_record_bytes<SK_PointRecord>(context.WordValues()));
    return static_cast<std::size_t>(n);
}

} // namespace

void SK_Component::ReadPoints(CArchive& ar, POINT*& points, int& count)
{
    points = nullptr;
    count = 0;
    const SK_ReadContext& context = SK_ReadContext::Of(ar);
    const std::size_t n = ReadPointCount(ar, context);
    if (n == 0)
        return;
    auto read = std::make_unique<POINT[]>(n);
    sk_read_points(ar, context.WordValues(), read.get(), n);
    points = read.release();
    count = static_cast<int>(n);
}

std::vector<POINT> SK_Component::ReadPointList(CArchive& ar)
{
    const SK_ReadContext& context = SK_ReadContext::Of(ar);
    std::vector<POINT> points(ReadPointCount(ar, context));
    sk_read_points(ar, context.WordValues(), points.data(), points.size());
    return points;
}

void SK_Component::WritePoints(const POINT* points, int count, CArchive& ar)
{
    if (!points || count < 0)
        count = 0;
    ar << count;
    for (int i = 0; i < count; ++i)
        sk_write_point(ar, points[i]);
}
