#include "data/assessment.h"

#include <algorithm>

namespace kavren {

std::size_t componentCount(const Assessment& assessment) {
    return static_cast<std::size_t>(
        std::count_if(assessment.components.begin(), assessment.components.end(),
                      [](const std::unique_ptr<Component>& slot) { return slot != nullptr; }));
}

void clearAssessment(Assessment& assessment) {
    assessment.projectName.clear();
    assessment.assessmentName.clear();
    assessment.units.clear();
    assessment.dependency.clear();
    for (std::unique_ptr<Component>& slot : assessment.components) {
        slot.reset();
    }
}

}  // namespace kavren
