#pragma once

#include "timecalc/Error.h"

#include <string>

// The message of the error a call throws, or "(no error)". Only errors of type E are
// caught, so another kind fails the test.
template <typename E = quorrin::ConvertError, typename Call>
std::string ErrorOf(Call&& call)
{
    try {
        call();
    } catch (const E& e) {
        return e.what();
    }
    return "(no error)";
}
