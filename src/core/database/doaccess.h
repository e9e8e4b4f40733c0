#pragma once
// Every database operation of the system.
#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_items.h"
#include "database/doaccess_plan.h"
#include "database/doaccess_schema.h"
#include "database/tdm.h"
