# The precompiled header of the Qt targets (cmake/pch_qt.h) is built once, by
# kestalon_platform; every other target that links the application or the Qt
# widgets reuses it. All of them compile with the same flags (-fPIC from Qt),
# which the header needs; -Winvalid-pch reports a target that cannot use it.
function(kestalon_use_qt_pch target)
  target_precompile_headers(${target} REUSE_FROM kestalon_platform)
  # kestalon_platform, which builds the header, has the desktop bus's flags.
  if(NOT WIN32)
    target_link_libraries(${target} PRIVATE Qt6::DBus)
  endif()
endfunction()
