-- Players, every accepted game, and the boards' entries. A board's ranks in Redis are a
-- cache of the entries here and are rebuilt from them.
CREATE TABLE players (
    id text PRIMARY KEY,
    token_sha256 bytea NOT NULL,
    name text NOT NULL,
    created timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE submissions (
    id bigserial PRIMARY KEY,
    player_id text NOT NULL REFERENCES players (id),
    ruleset text NOT NULL,
    seed bigint NOT NULL,
    daily date,
    score integer NOT NULL,
    days integer NOT NULL,
    name text NOT NULL,
    actions jsonb NOT NULL,
    -- The same game (ruleset, seed, actions) is accepted once, from whoever sent it first.
    replay_sha256 bytea NOT NULL UNIQUE,
    address text NOT NULL,
    received timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX submissions_player ON submissions (player_id);

CREATE TABLE entries (
    board text NOT NULL,
    player_id text NOT NULL REFERENCES players (id),
    score integer NOT NULL,
    submission_id bigint NOT NULL REFERENCES submissions (id),
    PRIMARY KEY (board, player_id)
);

-- One verified game into the record in one round trip. Any refusal raises, so the whole
-- statement (player, submission, entries) is undone: a refused game stores nothing.
--   FD001 the token is not the player's    FD002 the game was submitted before
--   FD003 the player already has a counted entry on the daily board
CREATE FUNCTION submit_game(p_player text, p_token_sha256 bytea, p_name text, p_ruleset text,
                            p_seed bigint, p_daily date, p_score integer, p_days integer,
                            p_actions jsonb, p_replay_sha256 bytea, p_address text,
                            p_daily_board text, p_all_board text)
RETURNS bigint LANGUAGE plpgsql AS $$
DECLARE
    known bytea;
    submission bigint;
BEGIN
    INSERT INTO players (id, token_sha256, name) VALUES (p_player, p_token_sha256, p_name)
        ON CONFLICT (id) DO NOTHING;
    SELECT token_sha256 INTO known FROM players WHERE id = p_player FOR UPDATE;
    IF known IS DISTINCT FROM p_token_sha256 THEN
        RAISE EXCEPTION 'wrong token' USING ERRCODE = 'FD001';
    END IF;
    UPDATE players SET name = p_name WHERE id = p_player AND name <> p_name;
    INSERT INTO submissions (player_id, ruleset, seed, daily, score, days, name, actions,
                             replay_sha256, address)
        VALUES (p_player, p_ruleset, p_seed, p_daily, p_score, p_days, p_name, p_actions,
                p_replay_sha256, p_address)
        ON CONFLICT (replay_sha256) DO NOTHING
        RETURNING id INTO submission;
    IF submission IS NULL THEN
        RAISE EXCEPTION 'submitted before' USING ERRCODE = 'FD002';
    END IF;
    IF p_daily_board IS NOT NULL THEN
        INSERT INTO entries (board, player_id, score, submission_id)
            VALUES (p_daily_board, p_player, p_score, submission)
            ON CONFLICT (board, player_id) DO NOTHING;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'already entered' USING ERRCODE = 'FD003';
        END IF;
    END IF;
    INSERT INTO entries (board, player_id, score, submission_id)
        VALUES (p_all_board, p_player, p_score, submission)
        ON CONFLICT (board, player_id) DO UPDATE
            SET score = EXCLUDED.score, submission_id = EXCLUDED.submission_id
            WHERE entries.score < EXCLUDED.score;
    RETURN submission;
END
$$;
