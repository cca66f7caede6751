/*
 * Derives the material values a model's slots may take from the installed cost tables.
 * MaterialRuleOf loads the tables and copies out the model's slots and materials; MaterialChoices
 * then cuts each material at '/' and keeps the part standing where the slot stands in the rule.
 * Nothing is kept between calls, so a caller that needs several slots should hold on to the rule.
 */
#include "imports/project_model_editor/materialchoices.h"

#include "imports/project_model/costing/tables.h"
#include "platform/cstring.h"

#include <algorithm>

namespace {

constexpr char kPartSeparator = '/';

std::vector<std::string> PartsOf(const std::string& material)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = material.find(kPartSeparator, start);
        // "A/B" gives "A" and "B"; "A/" gives "A" and an empty part, so places still line up with
        // the slots.
        parts.push_back(material.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

std::optional<MaterialRule> MaterialRuleOf(const std::string& model)
{
    std::string fatal;
    const std::optional<costing::CostTables> tables = costing::CostTables::Load(costing::TablesFolder(), fatal);
    if (!tables)
        return std::nullopt;
    const costing::ModelFactors* factors = tables->FindFactors(model);
    if (!factors || factors->materialSlots.empty())
        return std::nullopt;
    MaterialRule rule{factors->materialSlots, factors->materialTable, tables->MaterialsOf(factors->materialTable)};
    if (rule.materials.empty())
        return std::nullopt;
    return rule;
}

std::vector<std::string> MaterialChoices(const MaterialRule& rule, const std::string& slot)
{
    std::vector<std::string> choices;
    const auto place = std::find(rule.slots.begin(), rule.slots.end(), slot);
    if (place == rule.slots.end())
        return choices;
    const auto index = static_cast<std::size_t>(place - rule.slots.begin());
    for (const std::string& material : rule.materials) {
        const std::vector<std::string> parts = PartsOf(material);
        // A material with too few parts adds nothing. The check ignores case, so "A/X" then "a/Y"
        // leave just "A" for the first slot.
        if (index < parts.size() && !IsMaterialChoice(choices, parts[index]))
            choices.push_back(parts[index]);
    }
    return choices;
}

bool IsMaterialChoice(const std::vector<std::string>& choices, const std::string& text)
{
    return std::any_of(choices.begin(), choices.end(),
                       [&](const std::string& choice) { return CString(choice.c_str()).CompareNoCase(text.c_str()) == 0; });
}
