/*
 * Pins down the bytes that CArchive and the collections write, and how reading treats good,
 * damaged and cut streams. Expected streams are spelled out in hex and compared with what Store
 * returns, or fed to Load and LoadFailure. Small persistent classes supply the objects; those that
 * reading may leave behind enter a shared set when built and leave it when destroyed. Loaded
 * objects have no owner, so the ArchiveObjects fixture deletes what is still in that set after
 * each of its tests, and the loops over failing streams do so after each stream.
 */
#include "archive_bytes.h"

#include "platform/carchive.h"
#include "platform/collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The test classes live in a named namespace: persistent classes declare reading operators
// that a test may not use, and those must not count as unused.
namespace archive_test {

// Every node made by a test is tracked so that a test can free what a failed read left behind.
std::set<CObject*>& LiveNodes()
{
    static std::set<CObject*> live;
    return live;
}

// Deletes whatever the set holds, so it must not be called while a tracked node lives on the stack
// or has been given to an owner.
void DeleteLiveNodes()
{
    // Works on a copy, because each destructor erases its node from the set and would invalidate
    // the iterator of a loop over the set itself.
    const std::set<CObject*> nodes = LiveNodes();
    for (CObject* node : nodes)
        delete node;
}

// A persistent node with a value and two references that it does not own.
class ArNode : public CObject
{
    DECLARE_SERIAL(ArNode)
public:
    // Reading builds objects through the default constructor, so this is where a loaded node
    // enters the set.
    ArNode() { LiveNodes().insert(this); }
    ArNode(LONG v, CObject* l = nullptr, CObject* r = nullptr) : value(v), left(l), right(r)
    {
        LiveNodes().insert(this);
    }
    ~ArNode() override { LiveNodes().erase(this); }
    // A reference to an object not met before carries that object's whole record in place, so a
    // child's record sits inside its parent's, between the parent's value and its next reference.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << value << left << right;
        else
            ar >> value >> left >> right;
    }
    LONG value = 0;
    CObject* left = nullptr;
    CObject* right = nullptr;
};
// Schema 0 is the "00 00" that follows the new-class mark FF FF in the streams below.
IMPLEMENT_SERIAL(ArNode, CObject, 0)

class ArLeaf : public ArNode
{
    // Adds no data: its record differs from an ArNode's by the class name alone, which is what the
    // class checks need.
    DECLARE_SERIAL(ArLeaf)
};
IMPLEMENT_SERIAL(ArLeaf, ArNode, 0)

class ArOther : public CObject
{
    // Has no Serialize of its own, and its record in the streams below is the class record with
    // nothing after it.
    DECLARE_SERIAL(ArOther)
public:
    ArOther() { LiveNodes().insert(this); }
    ~ArOther() override { LiveNodes().erase(this); }
};
IMPLEMENT_SERIAL(ArOther, CObject, 0)

class ArSchemaTwo : public CObject
{
    DECLARE_SERIAL(ArSchemaTwo)
};
// Without VERSIONABLE_SCHEMA, a record of any other schema is refused before an object is handed
// out.
IMPLEMENT_SERIAL(ArSchemaTwo, CObject, 2)

// Reads schema 1 and 2 records; remembers which one it met.
class ArVersioned : public CObject
{
    DECLARE_SERIAL(ArVersioned)
public:
    ArVersioned() { LiveNodes().insert(this); }
    ~ArVersioned() override { LiveNodes().erase(this); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            seenSchema = ar.GetObjectSchema();
    }
    UINT seenSchema = 0;
};
// The flag admits older schemas when reading. It is not part of the stored number, which is plain
// 2.
IMPLEMENT_SERIAL(ArVersioned, CObject, VERSIONABLE_SCHEMA | 2)

// Creatable by name but not persistent: a stream must not be able to make one.
class ArPlain : public CObject
{
    DECLARE_DYNCREATE(ArPlain)
};
IMPLEMENT_DYNCREATE(ArPlain, CObject)

struct Dummy : CObject
{
};

} // namespace archive_test

namespace {

using namespace archive_test;

class ArchiveObjects : public ::testing::Test
{
protected:
    // Runs after the test body, when nodes local to the test have already left the set through
    // their destructors, so what remains are heap nodes nobody deleted.
    void TearDown() override { DeleteLiveNodes(); }
};

// A root whose two references name the same child, then a null reference.
const Bytes kGraph = Hex("FF FF 00 00 06 00") + Ascii("ArNode") +   // new class (1), root (2)
                     Hex("01 00 00 00"                               // root value 1
                         " 01 80"                                    // child of class 1 (3)
                         " 02 00 00 00 00 00 00 00"                  // child value 2, null, null
                         " 03 00"                                    // root right: object 3 again
                         " 00 00");                                  // the top-level null

TEST_F(ArchiveObjects, GraphIsWrittenInTheStandardRecordForm)
{
    ArNode child(2);
    ArNode root(1, &child, &child);
    EXPECT_EQ(Store([&](CArchive& ar) { ar << &root << static_cast<CObject*>(nullptr); }), kGraph);
}

TEST_F(ArchiveObjects, GraphReadsBackWithSharedReferences)
{
    CObject* root = nullptr;
    // Starts as a non-null value so that the check at the end proves the null reference was really
    // stored into it.
    CObject* null = reinterpret_cast<CObject*>(1);
    // The count of classes and objects grows with each new one, not with a repeated reference.
    std::vector<DWORD> mapCounts;
    Load(kGraph, [&](CArchive& ar) {
        mapCounts.push_back(ar.GetMapCount());
        ar >> root;
        mapCounts.push_back(ar.GetMapCount());
        ar >> null;
        mapCounts.push_back(ar.GetMapCount());
    });
    // The count starts at 1, as index 0 stands for null. Class, root and child raise it to 4; the
    // second reference to the child and the top-level null add nothing.
    EXPECT_EQ(mapCounts, (std::vector<DWORD>{1, 4, 4}));
    ASSERT_TRUE(root && root->IsKindOf(RUNTIME_CLASS(ArNode)));
    auto* node = static_cast<ArNode*>(root);
    EXPECT_EQ(node->value, 1);
    ASSERT_NE(node->left, nullptr);
    EXPECT_EQ(node->left, node->right);
    EXPECT_EQ(static_cast<ArNode*>(node->left)->value, 2);
    EXPECT_EQ(null, nullptr);
}

TEST_F(ArchiveObjects, TypedReadOperatorChecksTheClass)
{
    ArNode* node = nullptr;
    Load(kGraph, [&](CArchive& ar) { ar >> node; });
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->value, 1);

    ArLeaf leaf;
    leaf.value = 5;
    const Bytes leafStream = Store([&](CArchive& ar) { ar << &leaf; });
    // The record names ArLeaf, so the object made is a leaf although the pointer asks only for an
    // ArNode.
    ArNode* asBase = nullptr;
    Load(leafStream, [&](CArchive& ar) { ar >> asBase; });   // a derived class is accepted
    ASSERT_NE(asBase, nullptr);
    EXPECT_TRUE(asBase->IsKindOf(RUNTIME_CLASS(ArLeaf)));
    EXPECT_EQ(asBase->value, 5);
}

// Indices from 0x7FFF on need the DWORD escape, for class references and object references.
TEST_F(ArchiveObjects, BigIndicesUseTheEscape)
{
    struct Case
    {
        // So many objects take the indices from 1 up, and the root's class gets the next one:
        // 0x7FFD before it makes the class 0x7FFE.
        DWORD mappedBefore;
        Bytes tail;   // after the root's class record and value
    };
    // A class reference is the index with the top bit set. In the first case 0x8000 | 0x7FFE still
    // fits a word, FE FF, and only the child's index 0x8000 needs the escape 0x7FFF followed by a
    // DWORD. In the second the class index is 0x7FFF itself, so the escape is followed by
    // 0x80007FFF, with the top bit of the DWORD as the class mark.
    const std::vector<Case> cases = {
        // class 0x7FFE, root 0x7FFF, child 0x8000
        {0x7FFD, Hex("FE FF  02 00 00 00 00 00 00 00  FF 7F 00 80 00 00")},
        // class 0x7FFF, root 0x8000, child 0x8001
        {0x7FFE, Hex("FF 7F FF 7F 00 80  02 00 00 00 00 00 00 00  FF 7F 01 80 00 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mappedBefore);
        // Created at full size in one go, so each object keeps a distinct address for as long as
        // it is mapped.
        std::vector<Dummy> dummies(c.mappedBefore);
        ArNode child(2);
        ArNode root(1, &child, &child);
        const Bytes expected = Hex("FF FF 00 00 06 00") + Ascii("ArNode") + Hex("01 00 00 00") + c.tail;
        const Bytes stream = Store([&](CArchive& ar) {
            for (Dummy& d : dummies)
                ar.MapObject(&d);
            ar << &root;
        });
        EXPECT_EQ(stream, expected);

        CObject* read = nullptr;
        Load(stream, [&](CArchive& ar) {
            // The dummies leave no bytes in the stream, so the reader has to map as many itself;
            // otherwise its numbering would not match the stored indices.
            for (Dummy& d : dummies)
                ar.MapObject(&d);
            ar >> read;
        });
        auto* node = static_cast<ArNode*>(read);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->left, nullptr);
        EXPECT_EQ(node->left, node->right);
        EXPECT_EQ(static_cast<ArNode*>(node->left)->value, 2);
        // Both references name the same child, so it is deleted once, and before the node through
        // which it is reached.
        delete node->left;
        delete node;
    }
}

TEST_F(ArchiveObjects, BadRecordsRaiseTheirCause)
{
    // Builds what follows the new-class mark: the schema, the name's length as a word and the
    // name. "ArOther" gives 00 00 07 00 and seven letters. The length's high byte is fixed at 0,
    // so names must stay below 256 characters.
    const auto classRecord = [](const std::string& name, const char* schema = "00 00") {
        return Hex(schema) + Bytes{static_cast<BYTE>(name.size()), 0} + Ascii(name);
    };
    const CRuntimeClass* node = RUNTIME_CLASS(ArNode);
    const CRuntimeClass* leaf = RUNTIME_CLASS(ArLeaf);
    struct Case
    {
        const char* what;
        Bytes stream;
        std::vector<const CRuntimeClass*> reads;   // the expected class of each ReadObject
        int cause;
    };
    // In the rows with two reads the first one succeeds and sets up the numbering: ArOther becomes
    // class 1 and its object 2, so "02 00" refers to the object and "01 00" wrongly to the class.
    // "05 80" is the class mark with index 5, and "FF 7F 09 00 00 80" is the same kind of
    // reference in DWORD form with index 9.
    const std::vector<Case> cases = {
        {"other class where a node is expected", Hex("FF FF") + classRecord("ArOther"), {node},
         CArchiveException::badClass},
        {"base class where a leaf is expected", Hex("FF FF") + classRecord("ArNode"), {leaf},
         CArchiveException::badClass},
        {"earlier object of another class", Hex("FF FF") + classRecord("ArOther") + Hex("02 00"), {nullptr, node},
         CArchiveException::badClass},
        {"unknown class name", Hex("FF FF") + classRecord("ArMissing"), {nullptr}, CArchiveException::badClass},
        {"class name of 64 characters", Hex("FF FF") + classRecord(std::string(64, 'A')), {nullptr},
         CArchiveException::badClass},
        {"class that is not persistent", Hex("FF FF") + classRecord("ArPlain"), {nullptr},
         CArchiveException::badClass},
        {"schema that differs", Hex("FF FF") + classRecord("ArSchemaTwo", "01 00"), {nullptr},
         CArchiveException::badSchema},
        {"class index never read", Hex("05 80"), {nullptr}, CArchiveException::badIndex},
        {"class index 0", Hex("00 80"), {nullptr}, CArchiveException::badIndex},
        {"big class index never read", Hex("FF 7F 09 00 00 80"), {nullptr}, CArchiveException::badIndex},
        {"object index never read", Hex("07 00"), {nullptr}, CArchiveException::badIndex},
        {"object index that names a class", Hex("FF FF") + classRecord("ArOther") + Hex("01 00"), {nullptr, nullptr},
         CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadFailure(c.stream,
                              [&](CArchive& ar) {
                                  for (const CRuntimeClass* expected : c.reads)
                                      ar.ReadObject(expected);
                              }),
                  c.cause);
        // An object returned by a successful first read has no owner and is freed here, before the
        // next row.
        DeleteLiveNodes();
    }
}

TEST_F(ArchiveObjects, EveryTruncationRaisesEndOfFile)
{
    // The full length is left out, since the whole stream reads without an error.
    for (std::size_t length = 0; length < kGraph.size(); ++length) {
        SCOPED_TRACE(length);
        const Bytes part(kGraph.begin(), kGraph.begin() + static_cast<std::ptrdiff_t>(length));
        // The second read takes the top-level null. Cuts within the last two bytes leave the root
        // complete and fail only there.
        EXPECT_EQ(LoadFailure(part, [](CArchive& ar) { ar.ReadObject(nullptr); ar.ReadObject(nullptr); }),
                  CArchiveException::endOfFile);
        DeleteLiveNodes();
    }
}

TEST_F(ArchiveObjects, VersionableClassReadsOlderSchemaAndReportsIt)
{
    const Bytes stream = Hex("FF FF 01 00 0B 00") + Ascii("ArVersioned") + Hex("01 80");
    ArVersioned* first = nullptr;
    ArVersioned* second = nullptr;
    Load(stream, [&](CArchive& ar) { ar >> first >> second; });
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->seenSchema, 1u);
    // The second record is just the class reference 01 80 and carries no schema, so the archive
    // has to remember the one read with the class.
    EXPECT_EQ(second->seenSchema, 1u);

    ArVersioned current;
    // Storing uses the class's current schema, 2, whatever older ones it can read.
    EXPECT_EQ(Store([&](CArchive& ar) { ar << &current; }), Hex("FF FF 02 00 0B 00") + Ascii("ArVersioned"));
}

TEST_F(ArchiveObjects, WritingAnObjectThatIsNotPersistentRaises)
{
    ArPlain plain;
    int cause = CArchiveException::none;
    // LoadFailure covers reading only, so a failure while storing is caught here; the exception
    // passes out through Store.
    try {
        Store([&](CArchive& ar) { ar << &plain; });
    } catch (const CArchiveException& e) {
        cause = e.m_cause;
    }
    EXPECT_EQ(cause, CArchiveException::badClass);
}

// ---------------------------------------------------------------------------------------------

TEST(ArchiveValues, NumbersAreLittleEndianWithoutPadding)
{
    const Bytes stream = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << 'c' << true << static_cast<WORD>(0x1234) << static_cast<short>(-2)
           << -2 << 0x89ABCDEFu << static_cast<LONGLONG>(-3) << 1.0f << 2.0;
    });
    // The WORD starts at offset 3 and later fields follow without a gap, 35 bytes in all, so
    // padding for alignment would shift everything after the bool.
    EXPECT_EQ(stream, Hex("AB 63 01 34 12 FE FF FE FF FF FF EF CD AB 89 FD FF FF FF FF FF FF FF 00 00 80 3F"
                          " 00 00 00 00 00 00 00 40"));

    // The variables start at zero or false and none of the stored values is, so a read that left
    // one untouched would show.
    BYTE b = 0;
    char c = 0;
    bool flag = false;
    WORD w = 0;
    short s = 0;
    int i = 0;
    DWORD d = 0;
    LONGLONG ll = 0;
    float f = 0;
    double g = 0;
    Load(stream, [&](CArchive& ar) { ar >> b >> c >> flag >> w >> s >> i >> d >> ll >> f >> g; });
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(c, 'c');
    EXPECT_TRUE(flag);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(d, 0x89ABCDEFu);
    EXPECT_EQ(ll, -3);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(g, 2.0);
}

TEST(ArchiveValues, StringLengthPrefixForms)
{
    struct Case
    {
        std::size_t length;
        Bytes prefix;
    };
    // Lengths below 255 take one byte. From 255 on, FF is followed by a word, and from 0xFFFE on
    // by the word FFFF and a DWORD. 0xFFFE cannot use the word form, because FF FE FF is the mark
    // of a UTF-16 string, as the next test shows.
    const std::vector<Case> cases = {
        {0, Hex("00")},
        {254, Hex("FE")},
        {255, Hex("FF FF 00")},
        {0xFFFD, Hex("FF FD FF")},
        {0xFFFE, Hex("FF FF FF FE FF 00 00")},
        {0x10000, Hex("FF FF FF 00 00 01 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CString text(std::string(c.length, 'x'));
        const Bytes stream = Store([&](CArchive& ar) { ar << text; });
        EXPECT_EQ(stream, c.prefix + Bytes(c.length, 'x'));
        CString back;
        Load(stream, [&](CArchive& ar) { ar >> back; });
        EXPECT_EQ(back, text);
    }
}

TEST(ArchiveValues, Utf16StringsAreReadAsUtf8)
{
    CString text;
    // After the mark FF FE FF the length counts 16-bit units, not bytes: two units, 0068 and 00E9.
    // The second becomes the two bytes C3 A9, so the text read is three bytes long.
    Load(Hex("FF FE FF 02 68 00 E9 00"), [&](CArchive& ar) { ar >> text; });
    EXPECT_EQ(text, "h\xC3\xA9");
}

TEST(ArchiveValues, StringLongerThanTheStreamRaisesBeforeAllocating)
{
    // FF, then FFFF, then the DWORD 0x7FFFFFFE claim about 2 GB of text, with a single byte behind
    // them. The length has to be held against what is left in the file first.
    EXPECT_EQ(LoadFailure(Hex("FF FF FF FE FF FF 7F 41"), [](CArchive& ar) { CString s; ar >> s; }),
              CArchiveException::endOfFile);
}

TEST(ArchiveValues, CountForms)
{
    const Bytes stream = Store([](CArchive& ar) {
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
    });
    // A count of 0xFFFE still fits the word form. 0xFFFF as a word is the escape to a DWORD, so
    // that count itself has to be written as FF FF and then FF FF 00 00.
    EXPECT_EQ(stream, Hex("FE FF FF FF FF FF 00 00"));
    DWORD_PTR a = 0;
    DWORD_PTR b = 0;
    Load(stream, [&](CArchive& ar) {
        a = ar.ReadCount();
        b = ar.ReadCount();
    });
    EXPECT_EQ(a, 0xFFFEu);
    EXPECT_EQ(b, 0xFFFFu);
}

TEST(ArchiveValues, TextLines)
{
    const Bytes stream = Store([](CArchive& ar) {
        // WriteString puts out the bare text, with no length before it and no line end after it;
        // either would turn up in the lines read below.
        ar.WriteString("first\r\n");
        ar.WriteString("second\n\nlast");
    });
    std::vector<std::string> lines;
    Load(stream, [&](CArchive& ar) {
        CString line;
        // An empty line still answers true, and only the end of the stream answers false;
        // otherwise the loop would stop ahead of "last".
        while (ar.ReadString(line))
            lines.push_back(line.str());
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "last"}));
}

TEST(ArchiveValues, WrongDirectionRaises)
{
    // LoadFailure hands its callback a loading archive whatever the callback does with it, so it
    // serves for a forbidden write too.
    EXPECT_EQ(LoadFailure(Hex("00"), [](CArchive& ar) { ar << static_cast<BYTE>(1); }), CArchiveException::readOnly);
    int cause = CArchiveException::none;
    try {
        Store([](CArchive& ar) {
            BYTE b;
            ar >> b;
        });
    } catch (const CArchiveException& e) {
        cause = e.m_cause;
    }
    EXPECT_EQ(cause, CArchiveException::writeOnly);
}

// A reader notes where a record starts, reads on, then goes back and reads the record again.
TEST(ArchiveFile, GetFileAllowsRereadingFromANotedPosition)
{
    Bytes stream = Hex("11 11 11 11 FF FF 00 00 22 22");
    Load(stream, [](CArchive& ar) {
        DWORD first = 0;
        ar >> first;
        // The file must report where the archive's reader stands, 4 bytes in, and not how far the
        // archive has read ahead.
        const ULONGLONG recordStart = ar.GetFile()->GetPosition();
        EXPECT_EQ(recordStart, 4u);
        DWORD magic = 0;
        ar >> magic;
        EXPECT_EQ(magic, 0x0000FFFFu);
        // Bytes read ahead have to be dropped on this seek, or the next read would go on behind
        // the record. The same four bytes, FF FF 00 00, are first read as one DWORD and then as
        // the two words tag and schema.
        ar.GetFile()->Seek(static_cast<LONGLONG>(recordStart), CFile::begin);
        WORD tag = 0;
        WORD schema = 0;
        WORD last = 0;
        ar >> tag >> schema >> last;
        EXPECT_EQ(tag, 0xFFFF);
        EXPECT_EQ(last, 0x2222);
    });
}

TEST(ArchiveFile, RawWritesThroughTheFileKeepTheirPlace)
{
    const Bytes stream = Store([](CArchive& ar) {
        ar << static_cast<WORD>(1);
        // The word may still be in the archive's buffer; without the flush the raw bytes could
        // reach the file ahead of it.
        ar.Flush();
        const BYTE raw[] = {0xAA, 0xBB};
        ar.GetFile()->Write(raw, 2);
        ar << static_cast<WORD>(2);
    });
    EXPECT_EQ(stream, Hex("01 00 AA BB 02 00"));
}

// A fixed record that straddles the end of what was read ahead comes whole, the reads around
// it keep their place, and one the file cannot complete raises endOfFile. Its fields end where
// the record does: taking more raises genericException.
TEST(ArchiveFile, FixedRecordsAcrossTheReadAhead)
{
    Bytes stream(68000);
    // As 7 is odd, the pattern runs through all 256 byte values before it repeats, so a record
    // taken a few bytes off its place would not match.
    for (std::size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<BYTE>(i * 7);
    // Sixteen bytes from 65530 have 6 before offset 65536 and 10 after it, from 65520 they end
    // exactly there, and from 65535 a single byte lies before it.
    for (const UINT before : {65530u, 65536u - 16, 65536u - 1}) {
        Load(stream, [&](CArchive& ar) {
            Bytes skipped(before);
            ASSERT_EQ(ar.Read(skipped.data(), before), before);
            CArchiveFields record = ar.ReadFixed(16);
            Bytes taken(16);
            record.TakeBytes(taken.data(), taken.size());
            EXPECT_TRUE(std::equal(taken.begin(), taken.end(), stream.begin() + before)) << before;
            EXPECT_EQ(record.Left(), 0u);
            try {
                record.Take<BYTE>();
                ADD_FAILURE() << "a field past the record's end was taken " << before;
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::genericException) << before;
            }
            // The refused Take above must not have used up a byte of the archive: the next one
            // read is the first after the record.
            BYTE next = 0;
            ar >> next;
            EXPECT_EQ(next, stream[before + 16]) << before;
            EXPECT_EQ(ar.GetFile()->GetPosition(), before + 17u) << before;
            // From 65530 that is 68000 - 65530 - 17 = 2453 bytes. A record that ends together with
            // the file still counts as complete.
            ar.ReadFixed(static_cast<UINT>(stream.size()) - before - 17);   // exactly what is left
        });
    }
    const Bytes shortStream(Hex("01 02 03"));
    EXPECT_EQ(LoadFailure(shortStream, [](CArchive& ar) { ar.ReadFixed(4); }), CArchiveException::endOfFile);
    // A size above the limit has its own cause, apart from that of a file that ends too soon.
    EXPECT_EQ(LoadFailure(stream, [](CArchive& ar) { ar.ReadFixed(CArchive::kMaxFixedRead + 1); }),
              CArchiveException::genericException);
}

// An optional fixed record: a zero presence byte answers nothing and takes that byte only; a
// record whose presence byte ends what was read ahead comes whole from the next read; one the
// file cannot complete raises endOfFile.
TEST(ArchiveFile, PresentFixedRecords)
{
    Bytes stream(68000);
    // The 1 added matters for the round at 65535: its second presence byte is at 65536, where i *
    // 7 alone would give 0 and the record would count as absent. With it the byte is 1.
    for (std::size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<BYTE>(i * 7 + 1);
    // In each round the zero byte is at before, the next presence byte at before + 1, the record
    // at before + 2 to before + 5 and the byte after it at before + 6. From 65534 the presence
    // byte is the last one below 65536 and the whole record lies beyond it; from 65531 three bytes
    // of the record lie below and one beyond.
    for (const UINT before : {100u, 65536u - 5, 65536u - 2, 65536u - 1}) {
        stream[before] = 0;
        Load(stream, [&](CArchive& ar) {
            Bytes skipped(before);
            ASSERT_EQ(ar.Read(skipped.data(), before), before);
            EXPECT_FALSE(ar.ReadPresentFixed(4).has_value()) << before;
            std::optional<CArchiveFields> value = ar.ReadPresentFixed(4);
            ASSERT_TRUE(value.has_value()) << before;
            EXPECT_EQ(value->Left(), 4u) << before;
            // Both sides decode through CArchiveFields, so this compares the place the bytes came
            // from and not the byte order.
            EXPECT_EQ(value->Take<DWORD>(), CArchiveFields(stream.data() + before + 2, 4).Take<DWORD>()) << before;
            BYTE next = 0;
            ar >> next;
            EXPECT_EQ(next, stream[before + 6]) << before;
        });
        // Puts the pattern's own value back, so that each round starts from the same stream.
        stream[before] = static_cast<BYTE>(before * 7 + 1);
    }
    // The cuts are no presence byte at all, a presence byte with no record, and one with three of
    // the four bytes.
    for (const Bytes& cut : {Hex(""), Hex("01"), Hex("01 02 03 04")})
        EXPECT_EQ(LoadFailure(cut, [](CArchive& ar) { ar.ReadPresentFixed(4); }), CArchiveException::endOfFile)
            << cut.size();
    // The file ends right after the zero byte, so the archive must not demand the record's bytes
    // before it has looked at that byte.
    EXPECT_EQ(LoadFailure(Hex("00"), [](CArchive& ar) { EXPECT_FALSE(ar.ReadPresentFixed(4).has_value()); }),
              CArchiveException::none);
}

TEST(ArchiveFile, LoadingArchiveLeavesTheFileAtItsPosition)
{
    Bytes stream = Hex("01 02 03 04 05 06");
    CMemFile file(stream.data(), static_cast<UINT>(stream.size()));
    {
        CArchive ar(&file, CArchive::load);
        WORD w = 0;
        ar >> w;
    }
    // The archive may have read all six bytes ahead; when it is destroyed the file has to stand
    // behind the one word really taken.
    EXPECT_EQ(file.GetPosition(), 2u);
}

// ---------------------------------------------------------------------------------------------

class ArchiveCollections : public ArchiveObjects
{
};

TEST_F(ArchiveCollections, ValueCollectionsRoundTrip)
{
    CStringList strings;
    strings.AddTail("alpha");
    strings.AddTail("");
    CStringArray texts;
    texts.Add("x");
    CDWordArray dwords;
    dwords.Add(0x01020304);
    dwords.Add(5);
    CWordArray words;
    words.Add(0xBEEF);

    const Bytes stream = Store([&](CArchive& ar) {
        strings.Serialize(ar);
        texts.Serialize(ar);
        dwords.Serialize(ar);
        words.Serialize(ar);
    });
    // Each collection is a count word followed by its items, and nothing marks where one ends and
    // the next begins, so they must be read in the order and with the types they were written. The
    // empty string is the single byte 00 after "alpha".
    EXPECT_EQ(stream, Hex("02 00 05") + Ascii("alpha") + Hex("00  01 00 01 78  02 00 04 03 02 01 05 00 00 00"
                                                             "  01 00 EF BE"));

    CStringList strings2;
    CStringArray texts2;
    CDWordArray dwords2;
    CWordArray words2;
    Load(stream, [&](CArchive& ar) {
        strings2.Serialize(ar);
        texts2.Serialize(ar);
        dwords2.Serialize(ar);
        words2.Serialize(ar);
    });
    ASSERT_EQ(strings2.GetCount(), 2);
    EXPECT_EQ(strings2.GetHead(), "alpha");
    EXPECT_EQ(strings2.GetTail(), "");
    ASSERT_EQ(texts2.GetSize(), 1);
    EXPECT_EQ(texts2[0], "x");
    ASSERT_EQ(dwords2.GetSize(), 2);
    EXPECT_EQ(dwords2[0], 0x01020304u);
    EXPECT_EQ(dwords2[1], 5u);
    ASSERT_EQ(words2.GetSize(), 1);
    EXPECT_EQ(words2[0], 0xBEEF);
}

TEST_F(ArchiveCollections, ObjectListKeepsSharedObjectsAndNulls)
{
    ArNode a(1);
    CObList list;
    list.AddTail(&a);
    list.AddTail(static_cast<CObject*>(nullptr));
    list.AddTail(&a);
    const Bytes stream = Store([&](CArchive& ar) { list.Serialize(ar); });
    // Serialize is called on the list directly, so the list gets no class record or number: the
    // node's class is 1 and the node 2. After the count of 3 come the node in full, 00 00 for the
    // null item and 02 00 for the same node again.
    EXPECT_EQ(stream, Hex("03 00 FF FF 00 00 06 00") + Ascii("ArNode") +
                          Hex("01 00 00 00 00 00 00 00  00 00  02 00"));

    CObList back;
    Load(stream, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 3);
    POSITION pos = back.GetHeadPosition();
    CObject* first = back.GetNext(pos);
    EXPECT_EQ(back.GetNext(pos), nullptr);
    // GetNext moves the position on with each call, so the order of these calls matters; this one
    // is the third item and must be the very object of the first.
    EXPECT_EQ(back.GetNext(pos), first);
    EXPECT_EQ(static_cast<ArNode*>(first)->value, 1);
}

TEST_F(ArchiveCollections, CountBeyondTheStreamRaises)
{
    // The count is the escape FF FF with the DWORD 0xFFFFFFFE, followed by one null reference, so
    // the list can read a single item before the stream ends.
    EXPECT_EQ(LoadFailure(Hex("FF FF FE FF FF FF 00 00"), [](CArchive& ar) {
                  CObList list;
                  list.Serialize(ar);
              }),
              CArchiveException::endOfFile);
    // The same count for an array would mean about 16 GB of DWORDs, while only one is there; the
    // expected cause is the end of the file and not a failed allocation.
    EXPECT_EQ(LoadFailure(Hex("FF FF FE FF FF FF 01 00 00 00"), [](CArchive& ar) {
                  CDWordArray array;
                  array.Serialize(ar);
              }),
              CArchiveException::endOfFile);
}

} // namespace
