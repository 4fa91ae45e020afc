// A static file server for the built page on localhost: what any static web host does, with the
// types the browser needs for the WebAssembly and the web app's files. It can be stopped and
// started again on the same port, to check that the page plays with no server at all.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};

export class StaticServer {
  constructor(folder) {
    this.folder = path.resolve(folder);
    this.server = null;
    this.port = 0;
  }

  async start(port = 0) {
    this.server = http.createServer((req, res) => this.answer(req, res));
    await new Promise((resolve, reject) => {
      this.server.once("error", reject);
      this.server.listen(port, "127.0.0.1", resolve);
    });
    this.port = this.server.address().port;
    return `http://127.0.0.1:${this.port}/`;
  }

  async stop() {
    if (!this.server)
      return;
    this.server.closeAllConnections();
    await new Promise((resolve) => this.server.close(resolve));
    this.server = null;
  }

  answer(req, res) {
    const name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const file = path.join(this.folder, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(this.folder + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    fs.createReadStream(file).pipe(res);
  }
}
