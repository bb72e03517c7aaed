# SPDX-License-Identifier: GPL-3.0-or-later
# tv_add_version_definitions(TARGET PREFIX VERSION): PREFIX_VERSION_MAJOR,
# _MINOR and _PATCH for the About box, from the one version set at the top.
function(tv_add_version_definitions target prefix version)
  string(REPLACE "." ";" parts "${version}")
  list(GET parts 0 major)
  list(GET parts 1 minor)
  list(GET parts 2 patch)
  target_compile_definitions(${target} PRIVATE
    ${prefix}_VERSION_MAJOR=${major}
    ${prefix}_VERSION_MINOR=${minor}
    ${prefix}_VERSION_PATCH=${patch})
endfunction()
