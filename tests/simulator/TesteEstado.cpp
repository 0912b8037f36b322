#include <gtest/gtest.h>
#include "Estado.h"
