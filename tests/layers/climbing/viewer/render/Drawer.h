#pragma once

#include "scene/Model.h"
