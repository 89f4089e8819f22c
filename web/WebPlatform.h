#pragma once
// The platform side in the browser: every method of the platform class reaches
// the page's JavaScript as Module.platform[name](...args), with plain numbers and
// strings; a query's return value is its answer. A method the page does not
// have is a failed lookup, as JNI would fail to find it: nothing is called and
// the game takes its empty result. CallAppInfo alone is answered here, inside
// the call, so the title has its version text from the first frame.
//
// The five requesting methods (ShowVideoAD, ShowADFront, setCapturePermission,
// googleSave, googleLoad) answer later, once each, through the exported
// pondrel_send_int_value, queued for phase (b) of the next frame.
//
// The cloud save is a file: googleSave hands the page the save file's path (to
// offer it as a download), googleLoad the path where the page writes the file
// the player picked; the page then calls pondrel_cloud_file_written and the
// record checks of a loaded cloud copy decide the answer.

namespace web {

// Installs the side.
void InstallWebPlatform();

}  // namespace web
