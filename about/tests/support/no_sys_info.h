// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "about/sys_info.h"
#include "about/tests/support/fake_registry.h"

namespace testsupport {

// A system without a system-information program.
inline about::SysInfoServices NoSysInfo() {
  return {std::make_shared<FakeRegistry>(), [](const std::string&) { return false; },
          [](const std::string&) { return false; }};
}

}  // namespace testsupport
