# SPDX-License-Identifier: MIT
set(Q8_PUBLIC_FOLDERS app)
set(Q8_PUBLIC_HEADERS view/Window.h)
