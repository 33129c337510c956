/*
 * Fetches the host base out of line, so the header itself does not include sim/SimDoruVizu.h.
 */
#include "core/LoaderFixture.h"

#include "sim/SimDoruVizu.h"

using namespace starbase;

host::StarBasePtr script_resource_loaderTest::base() { return sim.doruVizu.getDoruVizu(); }
