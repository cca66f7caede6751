// Connections read from an archive. A connector's connection list, the relink data of links
// and the connection tables of version-1 documents only come into force once the whole drawing
// has been read and checked: every connection joins two connectors of the drawing on both
// sides, and every component they name belongs to it. A drawing that fails the check is
// refused and nothing it read is left behind.
#pragma once

#include "platform/wintypes.h"

#include <utility>
#include <vector>

class CArchive;
class SK_Component;
class SK_Connector;

// A connection of a version-1 document: two connectors and two floats of no use.
class SK_CCnxn
{
public:
    virtual ~SK_CCnxn() = default;
    // Seven floats (the first two kept), then the first and the second connector.
    void Read(CArchive& ar);

    SK_Connector* m_first = nullptr;
    SK_Connector* m_second = nullptr;
    void* m_data = nullptr;
    float m_value1 = 0, m_value2 = 0;
};

using SK_LegacyConnections = std::vector<std::pair<SK_Connector*, SK_Connector*>>;

// The two connection tables that follow the root and background of a version-1 document.
void sk_read_legacy_connections(CArchive& ar, SK_LegacyConnections& connections);
// A count, then that many connection records. A record is kept before it is checked, its
// connectors with it, so that a read that fails can free those only the table named
// (sk_free_read_strays).
void sk_read_connection_table(CArchive& ar, SK_LegacyConnections& connections);

// While one lives, the connectors and links read note here that they hold connections as read
// or name other components: a drawing in which none did needs no check of its connections.
class SK_ReadConnectionNotes
{
public:
    SK_ReadConnectionNotes();
    ~SK_ReadConnectionNotes();
    SK_ReadConnectionNotes(const SK_ReadConnectionNotes&) = delete;
    SK_ReadConnectionNotes& operator=(const SK_ReadConnectionNotes&) = delete;

    // Called by a reader that kept a connection list or a reference to another component.
    static void Note();
    bool AnyNoted() const { return m_noted; }

private:
    bool m_noted = false;
    SK_ReadConnectionNotes* m_outer;
};

// Frees every object that only a connection or relink reference named, outside the drawing read
// under root and background, for a read that fails before its connections were put in force.
void sk_free_read_strays(SK_Component* root, SK_Component* background, const SK_LegacyConnections& legacy);

// Checks the drawing read under root and background and puts what was read in force: each
// connector's connection list, then each version-1 connection not made yet (pins are joined to
// plain connectors here too). Raises CArchiveException, after freeing every object that only a
// connection or relink reference named, when a connection is one-sided or a named component
// lies outside the drawing.
// The notes are those taken while the drawing was read.
void sk_adopt_read_connections(CArchive& ar, SK_Component* root, SK_Component* background,
                               const SK_LegacyConnections& legacy, const SK_ReadConnectionNotes& notes);
