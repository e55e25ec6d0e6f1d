// ControlTest: nothing to apply.
#include "shell/effects/control_test.hpp"

namespace tessalo::shell {

void ControlTest::Apply() {}

}  // namespace tessalo::shell
