// The plot plan's label attributes: which kinds of items show labels and the labels' font size,
// as a plain record and the manager through which the drawing reads and writes it.
#pragma once

struct SLabelAttribsStruct
{
    int showAreaLabels = 1;
    int showEquipLabels = 1;
    int showLineLabels = 0;
    int fontSize = 10;
};

class CLabelAttribsMgr
{
public:
    void SetLabelAttribsStruct(const SLabelAttribsStruct& record) { m_record = record; }
    void GetLabelAttribsStruct(SLabelAttribsStruct& record) const { record = m_record; }

    void SetShowAreaLabels(int flag) { m_record.showAreaLabels = flag; }
    void SetShowEquipLabels(int flag) { m_record.showEquipLabels = flag; }
    void SetShowLineLabels(int flag) { m_record.showLineLabels = flag; }
    void SetFontSize(int size) { m_record.fontSize = size; }
    int GetShowAreaLabels() const { return m_record.showAreaLabels; }
    int GetShowEquipLabels() const { return m_record.showEquipLabels; }
    int GetShowLineLabels() const { return m_record.showLineLabels; }
    int GetFontSize() const { return m_record.fontSize; }

private:
    SLabelAttribsStruct m_record;
};
