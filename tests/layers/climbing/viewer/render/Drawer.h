// SPDX-License-Identifier: MIT
#pragma once

#include "scene/Model.h"
