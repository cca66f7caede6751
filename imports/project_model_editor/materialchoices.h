// The materials a component's material values may name: the material table the installed cost
// tables give its model, so the editors offer only what the evaluation can price.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct MaterialRule
{
    std::vector<std::string> slots;       // their values joined by '/' name the material
    std::string table;
    std::vector<std::string> materials;   // the table's materials in table order
};

// The rule of a component model; none when the model takes no material or the cost tables
// cannot be read (the values are then free text, as the evaluation reports what it cannot price).
std::optional<MaterialRule> MaterialRuleOf(const std::string& model);

// The values one slot of the rule may take: each material's part at the slot's place, once each,
// in table order.
std::vector<std::string> MaterialChoices(const MaterialRule& rule, const std::string& slot);

// Whether text is one of the choices, compared without regard to case.
bool IsMaterialChoice(const std::vector<std::string>& choices, const std::string& text);
