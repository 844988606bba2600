-- Stock balance per godown and item over a period on SQL Server: the rows of
-- procedures/spStockBalancingGodownWise.sql. Only the movements from the first day on are read, through the
-- date index: the closing stock is what the location holds now (the stock tables) less what moved after the
-- period, and the opening stock is the closing stock less what moved during it.
CREATE OR ALTER FUNCTION hqreports.spStockBalancingGodownWise(
    @intActive nvarchar(4000), @intGodownID nvarchar(4000), @strFromDate nvarchar(4000),
    @strToDate nvarchar(4000), @strType nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH period(FirstDay, LastDay) AS (
    SELECT TRY_CAST(NULLIF(@strFromDate, '') AS date), TRY_CAST(NULLIF(@strToDate, '') AS date)
),
now AS (
    SELECT st.gsGodownID AS GodownID, st.gsItemID AS ItemID, sum(st.gsStock) AS Qty,
           sum(st.gsStock * st.gsCost) AS Value
    FROM MOiGodownStock st
    WHERE coalesce(TRY_CAST(@intGodownID AS int), 0) <= 0 OR st.gsGodownID = TRY_CAST(@intGodownID AS int)
    GROUP BY st.gsGodownID, st.gsItemID
),
since AS (
    SELECT m.GodownID, m.ItemID,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyIn ELSE 0 END) AS QtyIn,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyIn * m.UnitCost ELSE 0 END) AS ValueIn,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyOut ELSE 0 END) AS QtyOut,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyOut * m.UnitCost ELSE 0 END) AS ValueOut,
           sum(CASE WHEN m.MovementDate > p.LastDay THEN m.QtyIn - m.QtyOut ELSE 0 END) AS LaterQty,
           sum(CASE WHEN m.MovementDate > p.LastDay THEN (m.QtyIn - m.QtyOut) * m.UnitCost ELSE 0 END) AS LaterValue
    FROM period p CROSS JOIN aStockMovement m
    WHERE m.MovementDate >= p.FirstDay AND m.GodownID IS NOT NULL
      AND (coalesce(TRY_CAST(@intGodownID AS int), 0) <= 0 OR m.GodownID = TRY_CAST(@intGodownID AS int))
    GROUP BY m.GodownID, m.ItemID
),
moves AS (
    SELECT n.GodownID, n.ItemID,
           n.Qty - coalesce(s.LaterQty, 0) - coalesce(s.QtyIn, 0) + coalesce(s.QtyOut, 0) AS OpeningQty,
           n.Value - coalesce(s.LaterValue, 0) - coalesce(s.ValueIn, 0) + coalesce(s.ValueOut, 0) AS OpeningValue,
           coalesce(s.QtyIn, 0) AS QtyIn, coalesce(s.ValueIn, 0) AS ValueIn,
           coalesce(s.QtyOut, 0) AS QtyOut, coalesce(s.ValueOut, 0) AS ValueOut
    FROM now n CROSS JOIN period p
    LEFT JOIN since s ON s.GodownID = n.GodownID AND s.ItemID = n.ItemID
    WHERE EXISTS (SELECT 1 FROM aStockMovement x
                  WHERE x.GodownID = n.GodownID AND x.ItemID = n.ItemID AND x.MovementDate <= p.LastDay)
)
SELECT mv.GodownID, l.GodownName, mv.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID,
       mv.OpeningQty, mv.OpeningValue, mv.QtyIn, mv.ValueIn, mv.QtyOut, mv.ValueOut,
       mv.OpeningQty + mv.QtyIn - mv.QtyOut AS ClosingQty,
       mv.OpeningValue + mv.ValueIn - mv.ValueOut AS ClosingValue,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.OpeningQty ELSE mv.OpeningValue END AS Opening,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.QtyIn ELSE mv.ValueIn END AS Received,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.QtyOut ELSE mv.ValueOut END AS Issued,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.OpeningQty + mv.QtyIn - mv.QtyOut
            ELSE mv.OpeningValue + mv.ValueIn - mv.ValueOut END AS Closing
FROM moves mv
JOIN aGodown l ON l.GodownID = mv.GodownID
JOIN aItem i ON i.ItemID = mv.ItemID
WHERE coalesce(TRY_CAST(@intActive AS int), 0) = 0 OR i.Active = 1;
GO
