// SPDX-License-Identifier: MIT
#pragma once

// A public header that shows its users a private one: the check refuses it.
#include "render/DrawPass.h"
