#pragma once
// The report families: each builds the parameter fields, title pieces and selection formula of its
// reports on the engine control, after the request's shared head. A family registers its constants from its
// own source file with a static FamilyRegistrar, so families live one per file pair and this list never
// needs editing.
#include <functional>
#include <initializer_list>
#include <string>

#include "reports/RequestContext.h"

namespace hq::reports {

using FamilyBuilder = std::function<FamilyOutcome(RequestContext&)>;

// The family of a report constant; null when none builds it (the request then ends after the file choice).
const FamilyBuilder* familyFor(const std::string& reportConstant);

// Registers the builder for each constant (compared exactly, case-sensitive); a later registration of the
// same constant replaces the earlier one.
void registerFamily(std::initializer_list<const char*> reportConstants, FamilyBuilder builder);

struct FamilyRegistrar {
    FamilyRegistrar(std::initializer_list<const char*> reportConstants, FamilyBuilder builder) {
        registerFamily(reportConstants, std::move(builder));
    }
};

}  // namespace hq::reports
