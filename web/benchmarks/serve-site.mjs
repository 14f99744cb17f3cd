// Serves the site at the given folder, as the browser tests' server does, in a process of its
// own, and prints its address; DEMO_EXTRA may give more paths (see serve in the harness).
import { serve } from '../tests/browser/harness.mjs';

const server = await serve(process.argv[2], JSON.parse(process.env.DEMO_EXTRA || '{}'));
console.log(server.url);
