#include "imports/dialogs/standin_dialog.h"

#include "platform/dialogservice.h"

#include <algorithm>
#include <cstring>

void CopyToBuffer(const CString& text, char* buffer, std::size_t capacity)
{
    if (!buffer || capacity == 0)
        return;
    const std::size_t length = std::min<std::size_t>(text.GetLength(), capacity - 1);
    std::memcpy(buffer, text.c_str(), length);
    buffer[length] = '\0';
}

CString TextOfBuffer(const char* buffer, std::size_t capacity)
{
    if (!buffer)
        return CString();
    const auto* end = static_cast<const char*>(std::memchr(buffer, '\0', capacity));
    return CString(buffer, static_cast<int>(end ? end - buffer : capacity));
}

CStandInDialog::CStandInDialog(const char* name, const char* title) : m_name(name), m_title(title) {}

void CStandInDialog::AddInfo(const char* key, const char* text)
{
    Field f;
    f.key = key;
    f.kind = Kind::Info;
    f.text = text;
    m_fields.push_back(std::move(f));
}

void CStandInDialog::AddText(const char* key, char* buffer, std::size_t capacity, int maxLength)
{
    Field f;
    f.key = key;
    f.kind = Kind::Text;
    f.buffer = buffer;
    f.capacity = capacity;
    f.maxLength = maxLength;
    f.text = TextOfBuffer(buffer, capacity);
    m_fields.push_back(std::move(f));
}

void CStandInDialog::AddChoice(const char* key, char* buffer, std::size_t capacity, const char* choices)
{
    AddText(key, buffer, capacity);
    m_fields.back().kind = Kind::Choice;
    m_fields.back().choices = choices;
}

void CStandInDialog::AddNumber(const char* key, int* value)
{
    Field f;
    f.key = key;
    f.kind = Kind::Number;
    f.number = value;
    f.numberValue = value ? *value : 0;
    m_fields.push_back(std::move(f));
}

void CStandInDialog::AddButton(const char* text, int answer)
{
    m_buttons.push_back({text, answer});
}

int CStandInDialog::Run(HWND owner)
{
    m_owner = owner;
    if (m_buttons.empty()) {
        AddButton("OK", 1);
        AddButton("Cancel", 0);
    }
    platform::ModalRequest request;
    request.dialogName = m_name;
    request.dialog = this;
    const auto answer = static_cast<int>(platform::RunModal(request, [this] { return ShowOnScreen(); }));
    WriteBack();
    return answer;
}

void CStandInDialog::WriteBack()
{
    for (const Field& f : m_fields) {
        if (f.kind == Kind::Text || f.kind == Kind::Choice)
            CopyToBuffer(f.text, f.buffer, f.capacity);
        else if (f.kind == Kind::Number && f.number)
            *f.number = f.numberValue;
    }
}

CStandInDialog::Field* CStandInDialog::Find(const char* key)
{
    for (Field& f : m_fields)
        if (f.key == key)
            return &f;
    return nullptr;
}

const CStandInDialog::Field* CStandInDialog::Find(const char* key) const
{
    return const_cast<CStandInDialog*>(this)->Find(key);
}

bool CStandInDialog::Has(const char* key) const
{
    return Find(key) != nullptr;
}

CString CStandInDialog::Get(const char* key) const
{
    const Field* f = Find(key);
    return f ? f->text : CString();
}

bool CStandInDialog::Set(const char* key, const CString& text)
{
    Field* f = Find(key);
    if (!f || (f->kind != Kind::Text && f->kind != Kind::Choice))
        return false;
    int limit = static_cast<int>(f->capacity) - 1;
    if (f->maxLength >= 0)
        limit = std::min(limit, f->maxLength);
    f->text = text.Left(std::max(limit, 0));
    return true;
}

int CStandInDialog::GetNumber(const char* key) const
{
    const Field* f = Find(key);
    return f ? f->numberValue : 0;
}

bool CStandInDialog::SetNumber(const char* key, int value)
{
    Field* f = Find(key);
    if (!f || f->kind != Kind::Number)
        return false;
    f->numberValue = value;
    return true;
}
