/*
 * Registers the test classes by name and schema, so archives can recreate them.
 */
#include "tests/platform/ArchiveTestClasses.h"

IMPLEMENT_SERIAL(CTestNode, CObject, 0)
IMPLEMENT_SERIAL(CTestVersioned, CObject, 1 | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CTestLeaf, CTestNode, 0)
