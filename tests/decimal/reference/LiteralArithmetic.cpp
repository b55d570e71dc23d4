#include "reference/LiteralArithmetic.h"
