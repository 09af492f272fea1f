#pragma once
// What the credit and deposit commands share: a refusal of the core on stderr, exit 1.

#include "cli.h"
#include "core/credit/credit_routines.h"

inline int failWith(const Credit::CreditResult &r)
{
    return cli::fail(r.title, r.details.isEmpty() ? r.message : r.message + u' ' + r.details);
}
