// SPDX-License-Identifier: MIT
// Runs the Khronos glTF validator (the gltf-validator package, found through
// NODE_PATH) over the files named on the command line; fails on any error.
const validator = require('gltf-validator');
const fs = require('fs');
const path = require('path');

(async () => {
  let failed = false;
  for (const file of process.argv.slice(2)) {
    const folder = path.dirname(file);
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
      uri: path.basename(file),
      externalResourceFunction: (uri) => new Promise((resolve, reject) => {
        fs.readFile(path.join(folder, decodeURIComponent(uri)),
                    (error, data) => error ? reject(error.toString()) : resolve(new Uint8Array(data)));
      }),
    });
    const issues = report.issues;
    console.log(`${file}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ` +
                `${issues.numInfos} infos, ${issues.numHints} hints`);
    for (const m of issues.messages) console.log(`  ${m.code} ${m.pointer || ''}: ${m.message}`);
    failed = failed || issues.numErrors > 0;
  }
  process.exit(failed ? 1 : 0);
})();
