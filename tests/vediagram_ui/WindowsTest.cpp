// Guards the diagram library's windows on their own.

#include <gtest/gtest.h>
