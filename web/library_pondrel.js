// SDL's audio calls these emscripten helpers from its inline JavaScript, which
// the linker cannot see; a function that depends on them keeps them in.
mergeInto(LibraryManager.library, {
  pondrel_keep_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  pondrel_keep_audio_helpers: function() {},
});
