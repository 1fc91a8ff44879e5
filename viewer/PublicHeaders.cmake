# SPDX-License-Identifier: MIT
# The core's public surface: the headers that code outside viewer/ (the Qt
# application in desktop/, the command-line tools in tools/) may include.
# Everything else is private to the core, so the core can change its insides
# without touching its users. tests/ and bench/ may reach private headers.
# A public header includes only public headers, so that a user including it
# sees nothing private either.
#
# The top layer, app/, is public as a whole folder: it is what a program over
# the core drives. From the layers below only the files named here are public.
set(Q8_PUBLIC_FOLDERS app)
set(Q8_PUBLIC_HEADERS
  # The view of a scene, its fill commands and the move form's model.
  view/CQ8OrviView.h
  view/FillCommands.h
  view/CMoveForm.h
  # The platform seam: what a host provides, the surfaces a view draws on,
  # the log of its frames, the settings it reads, and file and text helpers.
  platform/Platform.h
  platform/GlSurface.h
  platform/FrameLog.h
  platform/EglSurface.h
  platform/FileFilter.h
  platform/HeadlessPlatform.h
  platform/PreferSettings.h
  platform/FileBytes.h
  platform/MallocArray.h
  platform/AtomicSave.h
  platform/TextEncoding.h
  platform/MessageFormat.h
  # Points, matrices and client rectangles.
  math/CMatrix.h
  math/Point3d.h
  math/PixelRect.h
  # Pictures written as PNG files.
  formats/PngEncode.h
  # The photo: a scene copy, the tracer that makes its picture, the job
  # that makes it on threads of its own.
  photo/PhotoScene.h
  photo/PhotoTracer.h
  photo/PhotoJob.h
  # Input codes, the rotators and their context menus, and the dialog models.
  navigation/InputCodes.h
  navigation/CRotator.h
  navigation/CRRotator.h
  navigation/CWRotator.h
  navigation/CFrustumDlg.h
  navigation/CNavigateDlg.h
  navigation/CTrackerWnd.h
  navigation/CStoreVpDlg.h
  navigation/CNumEdit.h
  navigation/CNumSpinCtrl.h
  navigation/LensState.h
  navigation/VectorView.h
  navigation/ViewpointFile.h
  navigation/ViewpointList.h
  render/CameraView.h
  # A material library and its records, as a scene listing, the library
  # dialog and the fill panel show them.
  materials/COrviMaterial.h
  materials/LibraryRecords.h
  # The open scene, read only: its drawer holds the node tree, whose items
  # a scene listing walks.
  render/CFeDrawer.h
  render/BoundedStack.h
  # How setting up a view's context ended, as the document reports it.
  render/ContextResult.h
  scene/CZovNode.h
  scene/SceneReader.h
  scene/SceneSource.h
  scene/CZovObj.h
  scene/CBrepObj.h
  scene/SceneObjects.h
  scene/NodeRecord.h
  scene/SceneData.h
  scene/SceneBlocks.h
  scene/COpenGLLamp.h
  scene/RgbPicture.h
  scene/ByteBlock.h
)
