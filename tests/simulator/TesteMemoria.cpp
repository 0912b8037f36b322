#include <gtest/gtest.h>
#include "Memoria.h"
