# Build settings: identifiers of outside services and outbound link addresses.
# They are placeholders here; a release build sets the real values on the command line.
set(VALDRUN_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets" CACHE PATH "Folder of the authored assets")
