// Plays the browser build in headless Chromium at a phone's size, as a new player would: the
// page draws a first frame that is not blank; the settings panel exports the save and imports
// one back (refusing a file that is no save); taps and a swipe take the first picture to its end
// and the sell button sells it; a reload finds the sale in the save kept in IndexedDB (read back
// by the desktop's `facet save show`, so the bytes are the desktop's); a reload with the server
// stopped still plays (the service worker's copy); and hiding the page, then showing it an hour
// later, brings up the offline-earnings popup, whose rewarded video pays the time away twice.
// Usage: node play_test.mjs WEB_FOLDER FACET_EXECUTABLE
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { StaticServer } from "./static_server.mjs";
import { launchBrowser, PHONE, waitForFrames, imageStats, Game } from "./browser.mjs";

const [folder, facet] = process.argv.slice(2);
if (!folder || !facet) {
  console.error("usage: node play_test.mjs WEB_FOLDER FACET_EXECUTABLE");
  process.exit(2);
}
const SAVE = "/data/facet/progress5.gd";
const work = fs.mkdtempSync(path.join(os.tmpdir(), "facet-web-test-"));
const server = new StaticServer(folder);
const browser = await launchBrowser();
let failed = false;
let game = null;

function require(ok, message) {
  if (!ok)
    throw new Error(message);
}

function check(ok, message) {
  if (!ok)
    throw new Error(message);
  console.log("ok:", message);
}

// The save as the desktop reads it.
async function savedRecord(game) {
  const bytes = await game.page.evaluate((file) => {
    try {
      return Array.from(FS.readFile(file));
    } catch (e) {
      return null;
    }
  }, SAVE);
  if (!bytes)
    return null;
  const file = path.join(work, "progress5.gd");
  fs.writeFileSync(file, Buffer.from(bytes));
  return JSON.parse(execFileSync(facet, ["save", "show", file], { encoding: "utf8" }));
}

try {
  const url = await server.start();
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  game = new Game(page);
  const started = Date.now();
  await page.goto(url + "?verbose&lang=en&seed=3");
  await waitForFrames(page, 1);
  console.log(`first frame ${Date.now() - started} ms after navigation`);
  await waitForFrames(page, 20);
  const first = await imageStats(page);
  check(first.colours > 100, `the first frames are drawn (${first.colours} colours)`);

  // The settings panel's export downloads the save as JSON; importing it with more money
  // writes the save and reloads; a file that is no save is refused and changes nothing. The
  // panel is open to a new player, so this comes before the first picture's tutorial.
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: work });
  await game.openSettings();
  await page.touchscreen.tap(122, 329);
  const exported = path.join(work, "facet-save.json");
  for (let n = 0; !fs.existsSync(exported); ++n) {
    require(n < 100, "the export button downloads the save");
    await game.wait(100);
  }
  await game.wait(300);
  const json = JSON.parse(fs.readFileSync(exported, "utf8"));
  check(json.Money >= 0 && json.SoldCount, "the export button downloads the save as JSON");
  json.Money = 123456;
  fs.writeFileSync(path.join(work, "richer.json"), JSON.stringify(json));
  await game.importSave(path.join(work, "richer.json"));
  await page.waitForNavigation({ timeout: 30000 });
  await waitForFrames(page, 5);
  check((await savedRecord(game)).Money === 123456, "an imported save is played after the reload");
  fs.writeFileSync(path.join(work, "bad.json"), '{"Money": "lots"}');
  await game.openSettings();
  await game.importSave(path.join(work, "bad.json"));
  for (let n = 0; !game.saw("save import refused"); ++n) {
    require(n < 100, "a file that is no save is refused");
    await game.wait(100);
  }
  await game.wait(500);
  check((await savedRecord(game)).Money === 123456, "a refused import changes nothing");
  await page.touchscreen.tap(195, 700);  // the note goes at a tap
  await game.wait(500);
  await page.touchscreen.tap(195, 700);  // and the panel at a tap beside it
  await game.wait(1000);

  // Taps speed the pens up; the tutorial asks for one swipe; the sell button sells.
  const deadline = Date.now() + 120000;
  for (let n = 0; !game.saw("host event: GameOver"); ++n) {
    require(Date.now() < deadline, "the first picture ends within two minutes of tapping");
    await page.touchscreen.tap(195, 420);
    if (n % 4 === 3)
      await game.swipe(120, 420, 300, 420);
    await game.wait(250);
  }
  for (let n = 0; !game.saw("LoadPictureBegin:  ship_origami"); ++n) {
    require(n < 40, "the sell button sells the first picture");
    await page.touchscreen.tap(110, 742);
    await game.wait(500);
  }
  // The game saves when it goes away, as on the desktop: the player switches to another app.
  await game.setHidden(true);
  await game.wait(500);
  await game.waitForFlush();
  const money = (await savedRecord(game)).Money;

  await page.reload();
  await waitForFrames(page, 5);
  const reloaded = await savedRecord(game);
  check(reloaded && reloaded.SoldCount.origami === 1 && reloaded.Money >= money,
        "a reload finds the sale in the save");

  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  await server.stop();
  await page.reload();
  await waitForFrames(page, 20);
  check((await imageStats(page)).colours > 100, "with the server stopped the page still plays");

  const before = await imageStats(page);
  await game.setHidden(true);
  await game.wait(500);
  await game.waitForFlush();
  check((await savedRecord(game)).LastClosedTime.kind === "Utc", "hiding the page saves the close time");
  await game.moveClock(3600);
  await game.setHidden(false);
  await game.wait(2500);
  check(game.saw(/Resume 36\d\d(\.\d+)? secs/), "showing the page an hour later resumes the game");
  const after = await imageStats(page);
  check(after.brightness < before.brightness - 20,
        `the offline-earnings popup dims the screen (brightness ${before.brightness} to ${after.brightness})`);
  await page.screenshot({ path: path.join(work, "offline.png") });

  // "Double it" plays the host's rewarded video (the sponsor break, five seconds on the web as
  // on the desktop); watched to its end it pays the time away twice.
  const moneyAway = (await savedRecord(game)).Money;
  await page.touchscreen.tap(195, 470);
  for (let n = 0; !game.saw(/sponsor break for \S+/); ++n) {
    require(n < 50, "the Double it button asks the host for a rewarded video");
    await game.wait(100);
  }
  await game.wait(7000);
  check(!game.saw("closed early; no reward"), "the rewarded video plays to its end");
  await game.setHidden(true);
  await game.wait(500);
  await game.waitForFlush();
  const rewarded = (await savedRecord(game)).Money;
  // An hour away at the first reward level earns 300 (the popup says so): twice is 600.
  check(rewarded - moneyAway >= 599,
        `the watched video pays the time away twice (${moneyAway} to ${rewarded})`);
} catch (e) {
  failed = true;
  console.log("FAILED:", e.message);
  if (game) {
    await game.page.screenshot({ path: path.join(work, "failed.png") }).catch(() => {});
    for (const line of game.lines.filter((l) => !l.includes("GPU stall")).slice(-20))
      console.log("  page:", line);
  }
} finally {
  await browser.close();
  await server.stop();
  if (!failed)
    fs.rmSync(work, { recursive: true, force: true });
  else
    console.log("kept", work);
}
process.exit(failed ? 1 : 0);
