// Runs before the game starts: reads the address's options, the browser's language and the
// saved data folder (IndexedDB) into the page's file system.
(function () {
    const query = new URLSearchParams(location.search);
    // ?host=none, ?lang=zh, ?seed=N do what the command-line options do; the game checks them.
    const args = [];
    for (const name of ["host", "lang", "seed", "promo"]) {
        const value = query.get(name);
        if (value !== null && value !== "")
            args.push("--" + name, value);
    }
    if (query.has("verbose"))
        args.push("--verbose");
    Module.arguments = args;

    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
        // The desktop's rules choose the data folder and the language from these.
        ENV.XDG_DATA_HOME = "/data";
        ENV.HOME = "/home/player";
        const language = (navigator.languages && navigator.languages[0]) || navigator.language;
        if (language)
            ENV.LANG = language.replace("-", "_") + ".UTF-8";

        FS.mkdir("/data");
        FS.mount(IDBFS, {}, "/data");
        addRunDependency("facet-saves");
        FS.syncfs(true, function (error) {
            if (error)
                console.warn("facet: the saved data could not be read back", error);
            removeRunDependency("facet-saves");
        });
    });

    // One flush to IndexedDB at a time; a change during one flushes again after it.
    let flushing = false;
    let again = false;
    Module.facetFlushStorage = function () {
        if (flushing) {
            again = true;
            return;
        }
        flushing = true;
        FS.syncfs(false, function (error) {
            flushing = false;
            if (error)
                console.warn("facet: the save could not be stored", error);
            Module.facetFlushes = (Module.facetFlushes || 0) + 1;
            if (again) {
                again = false;
                Module.facetFlushStorage();
            }
        });
    };
    Module.facetFlushing = function () { return flushing || again; };
})();
