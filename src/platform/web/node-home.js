// Under node the runner works on the host's files: its data directory is found from the
// host's HOME, as on the desktop.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    if (typeof process !== "undefined" && process.env.HOME) {
        ENV.HOME = process.env.HOME;
    }
});
