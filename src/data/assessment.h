#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "data/fixed_text.h"

namespace kavren {

// The first line of every data file.
inline constexpr std::string_view DataFileTag = "KAVREN89.2";

inline constexpr std::size_t MaxComponents = 992;

inline constexpr std::size_t ProjectNameLength = 60;
inline constexpr std::size_t AssessmentNameLength = 60;
inline constexpr std::size_t UnitsLength = 20;
inline constexpr std::size_t ComponentNameLength = 35;
// The dependency and the three values of a component are number texts of this length.
inline constexpr std::size_t NumberTextLength = 10;

using NumberText = FixedText<NumberTextLength>;

// One uncertain part of the total: a triangular distribution, its values kept as typed.
struct Component {
    FixedText<ComponentNameLength> name;
    NumberText minimum;
    NumberText mode;
    NumberText maximum;
};

// The assessment being edited. Slot k of the user's view (1 to MaxComponents) is
// components[k - 1]; an empty slot holds no component. No count is kept: the number of
// components is the number of occupied slots, and empty slots may lie between them.
struct Assessment {
    FixedText<ProjectNameLength> projectName;
    FixedText<AssessmentNameLength> assessmentName;
    FixedText<UnitsLength> units;
    NumberText dependency;
    std::array<std::unique_ptr<Component>, MaxComponents> components;
};

std::size_t componentCount(const Assessment& assessment);

// Empties every text and every slot.
void clearAssessment(Assessment& assessment);

}  // namespace kavren
