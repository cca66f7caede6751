// The project's P&ID database as the loader and the preparation reach it: through the program's
// own data-object layer (platform/ado.h), so the file passes the same checks as on every other
// road to it (no link, no damaged or truncated file, no trigger, view or virtual table) and every
// statement is a plain read or write of its own tables.
#pragma once

#include "platform/ado.h"

#include <string>
#include <vector>

namespace pidxml {

class PidDatabaseFile
{
public:
    // Opens the existing file (never makes one) holding at least the tables and columns of
    // `required`. False with the reason when the layer refuses or cannot open it.
    bool Open(const std::string& path, ado::RequiredSchema required, std::string& reason);

    // Runs one statement whose markers @v1, @v2 ... take the values in order; the rows it gives
    // go into `rows` when asked for. False with `what` and the layer's reason.
    bool Run(const std::string& sql, const std::vector<ado::StoredValue>& values, const std::string& what,
             std::string& reason, ado::RecordsetPtr* rows = nullptr);

    bool Begin(std::string& reason);
    bool Commit(std::string& reason);
    // Undoes an open transaction; nothing when none is open.
    void Rollback();

private:
    ado::ConnectionPtr m_connection = ado::Connection::Create();
};

// The marker Run binds the value at `index` (from 0) to.
std::string PidMarker(std::size_t index);

} // namespace pidxml
