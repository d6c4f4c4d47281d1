#!/usr/bin/env bash
# Starts the server program given as the first argument on 127.0.0.1:7777, with its storage under run/ in the
# current directory. The first run writes run/initial-accounts.json with an administrator "admin" and a random
# password, and prints them once; the server creates that account in its empty database. A database that is
# already there keeps its accounts: without the accounts file no new password is made, as the server would
# ignore it.
set -euo pipefail

program="${1:?usage: run-server.sh <path of torvex_server_app>}"
run_dir=run
accounts_file="$run_dir/initial-accounts.json"
storage_dir="$run_dir/storage"
database_file="$storage_dir/torvex_server_database_v9.db"

umask 077
mkdir -p "$run_dir"
chmod 700 "$run_dir"

if [ -e "$accounts_file" ]; then
    echo "The administrator's user name and password are in $accounts_file."
    exec "$program" --listen 127.0.0.1:7777 --storage-dir "$storage_dir" --initial-accounts "$accounts_file"
fi

if [ -e "$database_file" ]; then
    echo "The database in $storage_dir is kept with its accounts and passwords; $accounts_file is gone."
    echo "To replace a forgotten password, stop the server and run it once with --change-password, as README.md shows."
    exec "$program" --listen 127.0.0.1:7777 --storage-dir "$storage_dir"
fi

# 18 random bytes are 24 base64url characters, none of which needs escaping in JSON.
password="$(head -c 18 /dev/urandom | base64 | tr '+/' '-_')"
temporary="$(mktemp "$run_dir/.initial-accounts.XXXXXX")"
printf '{\n    "administrator": {"user_name": "admin", "nickname": "Administrator", "password": "%s"},\n    "test_users": []\n}\n' \
    "$password" > "$temporary"
mv "$temporary" "$accounts_file"
echo "The administrator's user name is: admin"
echo "Its password is: $password"
echo "(Shown only now; it stays in $accounts_file.)"
exec "$program" --listen 127.0.0.1:7777 --storage-dir "$storage_dir" --initial-accounts "$accounts_file"
