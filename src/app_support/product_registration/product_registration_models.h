#pragma once

// The records moved down to the core, where the registration windows see them too.
#include "core/product_registration/product_registration_models.h"
