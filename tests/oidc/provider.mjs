// A standard, certified OpenID provider for the login tests, with its own defaults but for what a test sets: one
// native client with PKCE and RS256 ID tokens, a few accounts, and its keys. It speaks HTTPS on 127.0.0.1 with the
// tests' own certificate, so that the app checks it as it checks every server. It prints "listening PORT" once it
// listens, and runs until it is ended.
//
// node provider.mjs --cert=FILE --key=FILE --keys=FILE --kid=ID --record=FILE [--port=N] [--select-account]
//                   [--pkce=plain] [--access-seconds=N]
//   --keys         the signing key, a private JWK; made with the key id --kid when the file does not exist
//   --record       every secret that the provider takes or hands out, one JSON text a line
//   --select-account  lets the app ask for the account choice; without it the provider's own policy refuses it
import fs from 'node:fs';
import https from 'node:https';
import { generateKeyPairSync } from 'node:crypto';

import Provider, { interactionPolicy } from 'oidc-provider';

// The standard output carries only the "listening" line; the provider's own notes go to the standard error.
console.log = console.error;
console.info = console.error;

const option = Object.fromEntries(
  process.argv.slice(2).map((argument) => {
    const [name, ...value] = argument.replace(/^--/, '').split('=');
    return [name, value.length ? value.join('=') : true];
  }),
);

function signingKey() {
  if (fs.existsSync(option.keys)) return JSON.parse(fs.readFileSync(option.keys, 'utf8'));
  const { privateKey } = generateKeyPairSync('rsa', { modulusLength: 2048 });
  const key = {
    ...privateKey.export({ format: 'jwk' }), kid: option.kid, alg: 'RS256', use: 'sig',
  };
  fs.writeFileSync(option.keys, JSON.stringify(key));
  return key;
}

// Every account exists; "tom" has not verified his e-mail address.
function claimsOf(id) {
  const name = id.charAt(0).toUpperCase() + id.slice(1);
  return {
    sub: id,
    preferred_username: id,
    name,
    nickname: name,
    email: `${id}@example.test`,
    email_verified: id !== 'tom',
  };
}

function record(...secrets) {
  for (const secret of secrets) {
    if (typeof secret === 'string' && secret) fs.appendFileSync(option.record, `${JSON.stringify(secret)}\n`);
  }
}

const policy = interactionPolicy.base();
if (option['select-account']) {
  // Account choice happens on the sign-in page, which every new browser sees first.
  const selectAccount = new interactionPolicy.Prompt({ name: 'select_account', requestable: true });
  selectAccount.checks.remove('select_account_prompt');
  policy.add(selectAccount);
}

const server = https.createServer({
  cert: fs.readFileSync(option.cert),
  key: fs.readFileSync(option.key),
});

server.listen(Number(option.port ?? 0), '127.0.0.1', () => {
  const { port } = server.address();
  const provider = new Provider(`https://127.0.0.1:${port}`, {
    clients: [{
      client_id: 'kivo-catalog',
      application_type: 'native',
      token_endpoint_auth_method: 'none',
      redirect_uris: ['http://127.0.0.1/'],
      grant_types: ['authorization_code', 'refresh_token'],
      response_types: ['code'],
      id_token_signed_response_alg: 'RS256',
    }],
    jwks: { keys: [signingKey()] },
    findAccount: (ctx, id) => ({ accountId: id, claims: () => claimsOf(id) }),
    claims: {
      openid: ['sub'],
      email: ['email', 'email_verified'],
      profile: ['name', 'nickname', 'preferred_username'],
    },
    interactions: { policy },
    pkce: { methods: [option.pkce ?? 'S256'] },
    // The app asks for the account choice, not for consent, so the provider drops offline_access from the grant;
    // a refresh token all the same lets the tests renew sessions.
    issueRefreshToken: async (ctx, client) => client.grantTypeAllowed('refresh_token'),
    ttl: { AccessToken: Number(option['access-seconds'] ?? 3600) },
    cookies: { keys: ['only-for-the-tests'] },
  });
  provider.on('grant.success', (ctx) => {
    const { params } = ctx.oidc;
    record(params.code, params.code_verifier, params.refresh_token);
    if (ctx.body) record(ctx.body.access_token, ctx.body.refresh_token, ctx.body.id_token);
  });
  provider.on('authorization_code.saved', (code) => record(code.jti));
  server.on('request', provider.callback());
  process.stdout.write(`listening ${port}\n`);
});

process.on('SIGTERM', () => server.close(() => process.exit(0)));
