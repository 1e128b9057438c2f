// Forms and the application object.
#pragma once

#include "Application.h"
#include "Form.h"
